# The sanitizer build, and with ENTRYBOX_FUZZ the same build with libFuzzer's coverage
# instrumentation: every object (library, tools, tests, fuzz targets) is compiled once
# with AddressSanitizer, UndefinedBehaviorSanitizer and -fsanitize=fuzzer-no-link, so that
# one clang build serves both the test suite (an ordinary main that ignores the coverage
# counters) and the fuzz targets (libFuzzer's main, added by entrybox_fuzz_target).
if(ENTRYBOX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ENTRYBOX_FUZZ needs clang with libFuzzer "
                        "(-DCMAKE_CXX_COMPILER=clang++); this is ${CMAKE_CXX_COMPILER_ID}.")
  endif()
  set(ENTRYBOX_SANITIZE ON)
endif()

if(ENTRYBOX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ENTRYBOX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
