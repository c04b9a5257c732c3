#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: the unit
# tests and scenario scripts, the installed-package check, the browser tests, then the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets.
# Every step gives the same verdict on every run: nothing depends on the clock or on
# chance. Each stage builds what it needs (scripts/builds.sh names the three build
# folders), and the command ends with the time each stage took.
#
# The web and sanitizer builds are made in the background at the lowest priority while
# the main build and its tests run, so that they take only the cores the foreground leaves
# idle (linking, configuring, the tests that run alone); the stages that need them wait
# for them.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/builds.sh

build_sanitize() {
  entrybox_configure_sanitize
  cmake --build "$entrybox_sanitize_build" -j"$entrybox_jobs"
}

# The background builds, one after the other, each leaving NAME.log and then NAME.done
# (or NAME.failed) in the folder given.
if [ "${1:-}" = "--background-builds" ]; then
  logs=$2
  for name in web sanitize; do
    command=(scripts/web.sh build)
    [ "$name" = sanitize ] && command=(build_sanitize)
    if "${command[@]}" >"$logs/$name.log" 2>&1; then
      touch "$logs/$name.done"
    else
      touch "$logs/$name.failed"
    fi
  done
  exit 0
fi

entrybox_need_packages "${ENTRYBOX_BUILD_PACKAGES[@]}" "${ENTRYBOX_FUZZ_PACKAGES[@]}" \
  "${ENTRYBOX_WEB_PACKAGES[@]}"
jobs=$entrybox_jobs
began=$SECONDS

logs=$(mktemp -d)
background=""
finish() {
  if [ -n "$background" ]; then
    kill -- -"$background" 2>/dev/null || true
    wait "$background" 2>/dev/null || true
  fi
  rm -rf "$logs"
}
trap finish EXIT

timings=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "==== $name"
  "$@"
  timings+=("$(printf '%-15s %4d s' "$name" $((SECONDS - start)))")
}

# Waits for a background build, shows what it printed, and stops on its failure.
background_build() {
  local name=$1
  while [ ! -e "$logs/$name.done" ] && [ ! -e "$logs/$name.failed" ]; do
    kill -0 "$background" 2>/dev/null || break
    sleep 1
  done
  if [ ! -e "$logs/$name.done" ]; then
    echo "the $name build failed:" >&2
    tail -n 60 "$logs/$name.log" >&2
    return 1
  fi
  grep -v '^\[ *[0-9]*%\]' "$logs/$name.log" || true
}

build_main() {
  entrybox_configure_main
  cmake --build "$entrybox_main_build" -j"$jobs"
}

stage formatting scripts/check-format.sh
setsid nice -n 19 "./$(basename "$0")" --background-builds "$logs" &
background=$!
stage build build_main
stage tests ctest --test-dir "$entrybox_main_build" --output-on-failure -j"$jobs"
# The controls on the web: the WebAssembly modules built with Emscripten, every scenario
# script in headless Chromium (the same output as headless), and the page's form tests.
stage web-build background_build web
stage web scripts/web.sh test
# The sanitizer build covers the core, the tools and their tests, and holds the fuzz
# targets; Qt's own libraries are not built with the sanitizers, so the Qt binding is
# tested in the main build.
stage sanitize-build background_build sanitize
stage sanitizers ctest --test-dir "$entrybox_sanitize_build" --output-on-failure -j"$jobs"
# The fuzz targets (clang, libFuzzer): every corpus replayed, then each target a fixed
# number of inputs from a fixed seed. Exploring for new findings is scripts/fuzz.sh --explore.
stage fuzzing scripts/fuzz.sh

echo "==== all green; time per stage (web-build and sanitize-build: what was left to wait for):"
printf '  %s\n' "${timings[@]}"
printf '  %-15s %4d s\n' total $((SECONDS - began))
