# Test databases write without waiting for the disk at each commit: the tests copy them afresh and
# never need what a power cut would keep, and thousands of commits run faster. Usage: -DPASTA=folder
file(GLOB_RECURSE _bancos ${PASTA}/*.gdb)
find_program(_gfix gfix)
if(NOT _gfix)
  message(STATUS "gfix not found: the test databases keep forced writes")
  return()
endif()
foreach(_b ${_bancos})
  execute_process(COMMAND ${_gfix} -user SYSDBA -write async ${_b} RESULT_VARIABLE _r ERROR_VARIABLE _e)
  if(NOT _r EQUAL 0)
    message(FATAL_ERROR "gfix -write async ${_b}: ${_e}")
  endif()
endforeach()
