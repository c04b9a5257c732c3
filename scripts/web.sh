#!/usr/bin/env bash
# The controls on the web.
#   scripts/web.sh build    installs what is missing (Emscripten, Chromium, Node packages)
#                           and builds the WebAssembly modules into build-web/ (the root
#                           project configured with Emscripten)
#   scripts/web.sh serve    builds, then serves web/index.html at http://127.0.0.1:8080/
#   scripts/web.sh test     builds, then runs every scenario script in headless Chromium
#                           (entrybox-script --platform web) and the browser tests of
#                           web/test/ (the page's forms; web output against headless)
#   scripts/web.sh screenshot   builds, then saves the page after a demonstration as
#                           docs/web.png
# The test step also builds the command-line entrybox-script in the main build (build/),
# configuring it first when it is not there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/builds.sh
entrybox_need_packages "${ENTRYBOX_WEB_PACKAGES[@]}"
command -v npm >/dev/null || entrybox_need_packages npm
build=$entrybox_web_build

web_build() {
  # The Node packages of web/package-lock.json, unless installed since it last changed.
  if [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
  entrybox_configure_web
  cmake --build "$build" -j"$entrybox_jobs"
  local size
  size=$(gzip -9c "$build/entrybox.wasm" "$build/entrybox.js" | wc -c)
  echo "web module: $((size / 1024)) KB gzipped (entrybox.js + entrybox.wasm)"
}

case "${1:-}" in
  build)
    web_build
    ;;
  serve)
    web_build
    exec node web/serve.mjs "$build" "${2:-8080}"
    ;;
  test)
    entrybox_need_packages "${ENTRYBOX_BUILD_PACKAGES[@]}"
    web_build
    script=${ENTRYBOX_SCRIPT:-}
    if [ -z "$script" ]; then
      entrybox_build_script_tool
      script=$entrybox_script_tool
    fi
    ENTRYBOX_WEB_BUILD="$build" "$script" --platform web check tests/scenarios/*.tws
    ENTRYBOX_WEB_BUILD="$build" ENTRYBOX_SCRIPT="$script" node --test web/test/
    ;;
  screenshot)
    web_build
    node web/screenshot.mjs "$build" docs/web.png
    ;;
  *)
    echo "usage: scripts/web.sh build|serve [PORT]|test|screenshot" >&2
    exit 2
    ;;
esac
