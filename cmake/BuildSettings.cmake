# Writes OUTPUT with the version of the checkout in SOURCE_DIR (from
# BASE_VERSION, CMake's project version, see Version.cmake) and its build
# settings, in the order they are recorded: vcs.revision, vcs.time,
# vcs.modified. Outside a git checkout (a source archive) no setting is
# written. The file is only rewritten when its text changes, so unchanged
# builds stay incremental.
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
vrn_version(module_version ${SOURCE_DIR} ${BASE_VERSION})
set(settings "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse HEAD
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND revision)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # The commit time in UTC, as RFC 3339.
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP time "%Y-%m-%dT%H:%M:%SZ" UTC)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status)
      set(modified true)
    else()
      set(modified false)
    endif()
    string(APPEND settings "  {\"vcs.revision\", \"${revision}\"},\n")
    string(APPEND settings "  {\"vcs.time\", \"${time}\"},\n")
    string(APPEND settings "  {\"vcs.modified\", \"${modified}\"},\n")
  endif()
endif()

set(text "// Generated at build time from the source checkout.\n#pragma once\n#define VRN_MODULE_VERSION \"${module_version}\"\n#define VRN_BUILD_SETTINGS \\\n")
string(REPLACE "\n" " \\\n" body "${settings}")
string(APPEND text "${body}\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
