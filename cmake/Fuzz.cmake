# The libFuzzer targets: the Markdown converter and the readers of the
# platform's answers (the JSON scanner, the list-page reader, the record
# decoder with the envelope). Only clang builds them, so they exist only in a
# build configured with VRN_FUZZ=ON and clang++, as scripts/fuzz.sh does
# (with VRN_SANITIZE=ON for AddressSanitizer and UndefinedBehaviorSanitizer).
# Include this file after the libraries.
option(VRN_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(VRN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VRN_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-19")
  endif()
  # Coverage feedback comes from the code under test, not from the targets only.
  foreach(library vrn_base vrn_api vrn_iostreams vrn_commands vrn_prosemirror)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()

  # vrn_fuzz_target(NAME SOURCE LIBRARY): a target over one library (and
  # what that library uses).
  function(vrn_fuzz_target name source library)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/${source})
    target_link_libraries(${name} PRIVATE ${library})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endfunction()
  vrn_fuzz_target(markdown_fuzz pkg/prosemirror/markdown_fuzz.cpp vrn_prosemirror)
  vrn_fuzz_target(scanner_fuzz pkg/cli/json/scanner_fuzz.cpp vrn_base)
  vrn_fuzz_target(list_page_fuzz pkg/cmd/cmdutil/list_page_fuzz.cpp vrn_commands)
  vrn_fuzz_target(record_decoder_fuzz pkg/cmd/cmdutil/record_decoder_fuzz.cpp vrn_commands)
endif()
