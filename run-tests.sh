#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: the unit
# tests and scenario scripts, the installed-package check, the browser tests, then the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets.
# Every step gives the same verdict on every run: nothing depends on the clock or on
# chance. Each stage builds what it needs (scripts/builds.sh names the three build
# folders) and the command ends with the time each stage took.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/builds.sh
entrybox_need_packages "${ENTRYBOX_BUILD_PACKAGES[@]}" "${ENTRYBOX_FUZZ_PACKAGES[@]}" \
  "${ENTRYBOX_WEB_PACKAGES[@]}"
jobs=$entrybox_jobs
began=$SECONDS

timings=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "==== $name"
  "$@"
  timings+=("$(printf '%-12s %4d s' "$name" $((SECONDS - start)))")
}

build_main() {
  entrybox_configure_main
  cmake --build "$entrybox_main_build" -j"$jobs"
}

# The sanitizer build covers the core, the tools and their tests, and holds the fuzz
# targets; Qt's own libraries are not built with the sanitizers, so the Qt binding is
# tested in the main build.
build_sanitize() {
  entrybox_configure_sanitize
  cmake --build "$entrybox_sanitize_build" -j"$jobs"
}

stage formatting scripts/check-format.sh
stage build build_main
stage tests ctest --test-dir "$entrybox_main_build" --output-on-failure -j"$jobs"
# The controls on the web: the WebAssembly modules built with Emscripten, every scenario
# script in headless Chromium (the same output as headless), and the page's form tests.
stage web scripts/web.sh test
stage sanitize-build build_sanitize
stage sanitizers ctest --test-dir "$entrybox_sanitize_build" --output-on-failure -j"$jobs"
# The fuzz targets (clang, libFuzzer): every corpus replayed, then each target a fixed
# number of inputs from a fixed seed. Exploring for new findings is scripts/fuzz.sh --explore.
stage fuzzing scripts/fuzz.sh

echo "==== all green; time per stage:"
printf '  %s\n' "${timings[@]}"
printf '  %-12s %4d s\n' total $((SECONDS - began))
