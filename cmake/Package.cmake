# The Debian package of both programs (`make package`, through CPack): the
# programs, their manual pages and completion scripts, the copyright file and
# a changelog, at the version the build stamped into the programs.
set(built_settings ${CMAKE_BINARY_DIR}/generated/pkg/version/build_settings.h)

set(doc ${CMAKE_INSTALL_DATADIR}/doc/vrn)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc})
# Debian wants a changelog in every package's doc folder; ours points to the
# history of the source.
set(changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -DHEADER=${built_settings} -DOUTPUT=${changelog} -DGZIP=${GZIP}
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake
  DEPENDS ${built_settings} ${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake
          ${CMAKE_CURRENT_LIST_DIR}/PackageVersion.cmake
  COMMENT "Writing the package changelog")
add_custom_target(vrn_changelog ALL DEPENDS ${changelog})
add_dependencies(vrn_changelog vrn_build_settings)
install(FILES ${changelog} DESTINATION ${doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vrn)
# The version is set when cpack runs, from what the build stamped.
set(CPACK_VRN_BUILD_SETTINGS ${built_settings})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageVersion.cmake)
set(CPACK_PACKAGE_VENDOR Varnu)
set(CPACK_PACKAGE_CONTACT "Varnu <support@varnu.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "command-line client of the Varnu GRC platform")
set(CPACK_PACKAGE_DESCRIPTION
  "vrn signs in to a Varnu host and lists, views, creates, updates and deletes\n"
  "the platform's governance, risk and compliance records over GraphQL on\n"
  "HTTPS: tables and prompts for people, JSON for scripts. varnuctl turns\n"
  "Markdown into the platform's rich-text JSON.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://app.varnu.com)
# dpkg-shlibdeps finds the libraries linked at start-up (the C library; the
# C++ runtime is linked in); those loaded with dlopen are named here. libcurl sends every
# request, so nothing but help works without it. libsecret is the keyring
# only (tokens can come from the configuration file or the environment), and
# libjq serves --jq only, which fails with a message when the library is
# missing: both are recommended, which apt installs by default. zlib writes
# and reads evidence packages; libcrypto (libssl3, which libcurl4 needs too)
# hashes them and makes the OSCAL UUIDs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libssl3, zlib1g")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsecret-1-0, libjq1")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
