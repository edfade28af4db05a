# Writes OUTPUT with what the programs say of their build: the version of
# the checkout in SOURCE_DIR (from BASE_VERSION, CMake's project version, see
# Version.cmake), the commit (the revision's first seven digits, "-dirty"
# when tracked files are modified) and the commit's time in UTC as RFC 3339.
# Outside a git checkout (a source archive) the commit and time are
# "unknown". The file is only rewritten when its text changes, so unchanged
# builds stay incremental.
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
vrn_version(module_version ${SOURCE_DIR} ${BASE_VERSION})
set(commit unknown)
set(time unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse HEAD
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND revision)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP time "%Y-%m-%dT%H:%M:%SZ" UTC)
    string(SUBSTRING ${revision} 0 7 commit)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()

set(text "// Generated at build time from the source checkout.
#pragma once
#define VRN_MODULE_VERSION \"${module_version}\"
#define VRN_COMMIT \"${commit}\"
#define VRN_BUILD_DATE \"${time}\"
")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
