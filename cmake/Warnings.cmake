# Warnings, as errors unless ENTRYBOX_WERROR is off.
function(entrybox_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O3 reports impossible overlaps inside std::u16string concatenation
    # (a known false positive of its -Wrestrict).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ENTRYBOX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
