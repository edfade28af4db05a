# Writes the manual pages of PROGRAM into DIR, compressed as Debian installs
# them (gzip -9n: no name or time inside, so equal pages give equal files),
# then touches STAMP; run at build time with `cmake -P`.
execute_process(COMMAND ${GENMAN} ${PROGRAM} ${DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "genman ${PROGRAM} failed (${status})")
endif()
file(GLOB pages ${DIR}/*.1)
if(NOT pages)
  message(FATAL_ERROR "genman wrote no manual page of ${PROGRAM}")
endif()
execute_process(COMMAND ${GZIP} -9nf ${pages} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of the manual pages of ${PROGRAM} failed (${status})")
endif()
file(TOUCH ${STAMP})
