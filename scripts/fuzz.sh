#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in the clang sanitizer build (build-sanitize/, the
# one the test command's sanitizer stage uses) and runs them in one of two ways:
#
#   scripts/fuzz.sh              # the check run-tests.sh makes: the same verdict every time
#   scripts/fuzz.sh --explore    # a search for new findings: FUZZ_SECONDS (300) a target
#
# The check replays every checked-in corpus, then runs each target for FUZZ_RUNS
# executions (2000) from a fixed seed over a temporary copy of its corpus: the inputs it
# tries depend only on the commit, never on the clock or on an earlier run. The targets
# run side by side, one a core; their verdicts are printed in a fixed order.
#
# Exploration runs each target for a wall-clock time, from a temporary copy of its corpus
# too, so the checked-in corpus stays as it is. What it finds lands in
# build-sanitize/fuzz/artifacts/ (crash-*, timeout-*, oom-* with the log beside it), and
# the new inputs it grew in build-sanitize/fuzz/explored/TARGET/; docs/reliability.md
# says how a finding becomes a corpus input and a regression test.
#
#   FUZZ_TARGETS="fuzz_mask fuzz_real"   # some targets only (both modes)
#   FUZZ_SECONDS=3600 scripts/fuzz.sh --explore
#   FUZZ_BUILD_DIR=DIR                   # another build folder
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/builds.sh
entrybox_need_packages "${ENTRYBOX_BUILD_PACKAGES[@]}" "${ENTRYBOX_FUZZ_PACKAGES[@]}"

mode=check
case "${1:-}" in
  "") ;;
  --explore) mode=explore ;;
  *)
    echo "usage: scripts/fuzz.sh [--explore]" >&2
    exit 2
    ;;
esac

runs=${FUZZ_RUNS:-2000}
seconds=${FUZZ_SECONDS:-300}
build=$entrybox_sanitize_build

entrybox_configure_sanitize
cmake --build "$build" --target entrybox_fuzz -j"$entrybox_jobs" >/dev/null

bin="$build/fuzz"
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  mapfile -t targets <"$bin/targets.txt"
fi
artifacts="$bin/artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dict_for() {
  [ -f "fuzz/$1.dict" ] && echo "-dict=fuzz/$1.dict"
  true
}

# One target's check: the replay of its corpus, then the runs from seed 1, logged to
# $work/TARGET.log. Only a check that got to its end leaves $work/TARGET.passed.
check_target() {
  local t=$1 corpus="fuzz/corpus/$1" log="$work/$1.log"
  echo "replaying $corpus" >"$work/$t.stage"
  "$bin/$t" -rss_limit_mb=2048 -timeout=60 "$corpus"/* >"$log" 2>&1 || return 1
  cp -r "$corpus" "$work/$t"
  echo "$runs runs from seed 1" >"$work/$t.stage"
  # -seed and -runs fix the inputs tried; -timeout only guards against a hang.
  # shellcheck disable=SC2046
  "$bin/$t" $(dict_for "$t") -seed=1 -runs="$runs" -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$t-" "$work/$t" >>"$log" 2>&1 || return 1
  touch "$work/$t.passed"
}

if [ "$mode" = check ]; then
  running=0
  for t in "${targets[@]}"; do
    if [ "$running" -ge "$entrybox_jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    check_target "$t" &
    running=$((running + 1))
  done
  wait || true
  status=0
  for t in "${targets[@]}"; do
    if [ ! -f "$work/$t.passed" ]; then
      echo "FAILED: $t, $(cat "$work/$t.stage" 2>/dev/null) (log: $artifacts/$t.log)" >&2
      tail -n 40 "$work/$t.log" >&2
      cp "$work/$t.log" "$artifacts/" 2>/dev/null || true
      status=1
    else
      echo "== $t: replayed $(find "fuzz/corpus/$t" -type f | wc -l) inputs, then $runs runs from seed 1"
    fi
  done
  [ "$status" -eq 0 ] || exit 1
  echo "fuzzing: every corpus replayed, every target ran $runs inputs, all green"
  exit 0
fi

explored="$bin/explored"
rm -rf "${artifacts:?}"/*
for t in "${targets[@]}"; do
  rm -rf "${explored:?}/$t"
  mkdir -p "$explored/$t"
  cp -r "fuzz/corpus/$t" "$work/$t"
  log="$artifacts/$t-explore.log"
  echo "== $t: exploring ${seconds}s"
  # The new inputs go to the first folder, read with the checked-in corpus behind it.
  status=0
  # shellcheck disable=SC2046
  "$bin/$t" $(dict_for "$t") -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$explored/$t" "$work/$t" \
    >"$log" 2>&1 || status=$?
  { grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$log" || true; } | sed 's/^/   /'
  if [ "$status" -ne 0 ]; then
    echo "   FINDING: see $log and $artifacts/$t-*" >&2
    tail -n 20 "$log" >&2
  fi
done
ls "$artifacts" | grep -E -- '-(crash|timeout|oom|leak)-' && exit 1
echo "exploring: no findings"
