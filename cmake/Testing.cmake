# Registers a test program: wexmor_add_test(<name> <command> [args...]).
# In the Windows build CTest runs it under Wine (the toolchain's emulator),
# which needs the prefix and X display that the `wine` fixture prepares.
function(wexmor_add_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  if(WIN32)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()
