# The libFuzzer target of the Markdown converter. Only clang builds it, so it
# exists only in a build configured with VRN_FUZZ=ON and clang++, as
# scripts/fuzz.sh does (with VRN_SANITIZE=ON for AddressSanitizer and
# UndefinedBehaviorSanitizer). Include this file after the libraries.
option(VRN_FUZZ "Build the libFuzzer target of the Markdown converter (clang only)" OFF)
if(VRN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VRN_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-19")
  endif()
  # Coverage feedback comes from the code under test, not from the target only.
  target_compile_options(vrn_base PRIVATE -fsanitize=fuzzer-no-link)
  target_compile_options(vrn_prosemirror PRIVATE -fsanitize=fuzzer-no-link)
  add_executable(markdown_fuzz ${CMAKE_CURRENT_LIST_DIR}/markdown_fuzz.cpp)
  target_link_libraries(markdown_fuzz PRIVATE vrn_prosemirror)
  target_compile_options(markdown_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(markdown_fuzz PRIVATE -fsanitize=fuzzer)
endif()
