# The web build's JSON library: Debian's nlohmann-json (header-only), taken alone from the
# host's include folder. Emscripten looks for packages only in its own sysroot, and the
# host's whole include folder would put glibc's headers before Emscripten's.
set(ENTRYBOX_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "the web build needs nlohmann-json3-dev (/usr/include/nlohmann)")
endif()
file(MAKE_DIRECTORY ${ENTRYBOX_JSON_INCLUDE})
if(NOT EXISTS ${ENTRYBOX_JSON_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${ENTRYBOX_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()
# find_package(nlohmann_json) finds this package first.
set(ENTRYBOX_JSON_PACKAGE ${CMAKE_BINARY_DIR}/json-package)
file(WRITE ${ENTRYBOX_JSON_PACKAGE}/nlohmann_json-config.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES \"${ENTRYBOX_JSON_INCLUDE}\"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES \"${ENTRYBOX_JSON_INCLUDE}\")
endif()
")
file(GLOB_RECURSE json_version_headers /usr/include/nlohmann/*.hpp)
set(json_version "")
foreach(header ${json_version_headers})
  file(STRINGS ${header} json_version_lines REGEX "define NLOHMANN_JSON_VERSION_(MAJOR|MINOR) ")
  foreach(line ${json_version_lines})
    string(REGEX MATCH "[0-9]+" number "${line}")
    list(APPEND json_version ${number})
  endforeach()
endforeach()
list(JOIN json_version "." json_version)
file(WRITE ${ENTRYBOX_JSON_PACKAGE}/nlohmann_json-config-version.cmake
  "set(PACKAGE_VERSION ${json_version})
set(PACKAGE_VERSION_COMPATIBLE FALSE)
if(PACKAGE_VERSION VERSION_GREATER_EQUAL PACKAGE_FIND_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
")
set(nlohmann_json_DIR ${ENTRYBOX_JSON_PACKAGE} CACHE PATH "" FORCE)
