# Sourced by the scripts: the project's three build folders, each configured in one place
# so that every script that needs one configures it the same way (a second configure of
# a folder is then a no-op, and a build only builds what changed).
#
#   build/           gcc, RelWithDebInfo: the library, the Qt binding, tools, tests, benchmarks
#   build-web/       Emscripten, MinSizeRel: the web modules (web/)
#   build-sanitize/  clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
#                    coverage: the tests without Qt, and the fuzz targets (fuzz/)
#
# The folders may be moved with ENTRYBOX_BUILD, ENTRYBOX_WEB_BUILD and FUZZ_BUILD_DIR.

entrybox_main_build=${ENTRYBOX_BUILD:-build}
entrybox_web_build=$(realpath -m "${ENTRYBOX_WEB_BUILD:-build-web}")
entrybox_sanitize_build=${FUZZ_BUILD_DIR:-build-sanitize}
entrybox_jobs=$(nproc)

# The main build; with no folder yet, configured as the test command configures it.
entrybox_configure_main() {
  cmake -S . -B "$entrybox_main_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENTRYBOX_BENCH=ON \
    -DENTRYBOX_QT=ON "$@" >/dev/null
}

# entrybox-script of the main build (configured first when the folder is not there).
entrybox_script_tool=$entrybox_main_build/tools/entrybox-script/entrybox-script
entrybox_build_script_tool() {
  if [ ! -f "$entrybox_main_build/CMakeCache.txt" ]; then
    entrybox_configure_main
  fi
  cmake --build "$entrybox_main_build" --target entrybox-script -j"$entrybox_jobs" >/dev/null
}

entrybox_configure_web() {
  # Debian's Emscripten finds its JavaScript tools (acorn) among Debian's Node modules.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S . -B "$entrybox_web_build" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
}

# RelWithDebInfo: the fuzz targets and the sanitized tests run several times faster than
# at -O0, for about a third more compile time.
entrybox_configure_sanitize() {
  cmake -S . -B "$entrybox_sanitize_build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENTRYBOX_FUZZ=ON -DENTRYBOX_QT=OFF >/dev/null
}
