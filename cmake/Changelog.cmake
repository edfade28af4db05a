# Writes OUTPUT (gzip -9n) with the one-entry Debian changelog of the version
# the build stamped into HEADER (build_settings.h), dated with the commit
# time when SOURCE_DIR is a git checkout; run at build time with `cmake -P`.
include(${CMAKE_CURRENT_LIST_DIR}/PackageVersion.cmake)
vrn_built_version(version ${HEADER})
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND epoch)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
endif()
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(REGEX REPLACE "\\.gz$" "" text ${OUTPUT})
file(WRITE ${text}
  "vrn (${version}) unstable; urgency=medium\n\n"
  "  * Built from the source history; see its log for the changes.\n\n"
  " -- Varnu <support@varnu.com>  ${date}\n")
execute_process(COMMAND ${GZIP} -9nf ${text} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of the changelog failed (${status})")
endif()
