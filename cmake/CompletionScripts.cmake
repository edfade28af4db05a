# Writes DIR/bash, DIR/zsh and DIR/fish with the completion scripts that
# PROGRAM prints (`PROGRAM completion <shell>`); run at build time with
# `cmake -P`. The scripts ask the program for candidates at every Tab, so
# they only change when the scripts themselves do.
#
# A program that prints no completion script fails the build: the install
# needs every script.
file(MAKE_DIRECTORY ${DIR})
foreach(shell bash zsh fish)
  execute_process(COMMAND ${PROGRAM} completion ${shell}
    OUTPUT_VARIABLE script ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} completion ${shell} failed (${status}): ${error}")
  endif()
  if(NOT script MATCHES "__complete")
    message(FATAL_ERROR "${PROGRAM} printed no completion script for ${shell}")
  endif()
  file(WRITE ${DIR}/${shell} "${script}")
endforeach()
