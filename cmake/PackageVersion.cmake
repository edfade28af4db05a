# The version the build stamped into the programs, read back from their
# build_settings.h, so that the package and its changelog show exactly what
# `vrn version` shows even when the checkout moved after configuring.
function(vrn_built_version out header)
  file(STRINGS ${header} line REGEX "^#define VRN_MODULE_VERSION ")
  if(NOT line MATCHES "\"([^\"]+)\"")
    message(FATAL_ERROR "${header} holds no version")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Read by cpack (CPACK_PROJECT_CONFIG_FILE) after the build.
if(CPACK_VRN_BUILD_SETTINGS)
  vrn_built_version(CPACK_PACKAGE_VERSION ${CPACK_VRN_BUILD_SETTINGS})
endif()
