# One place for the warning set, so GCC, Clang and the MinGW cross compiler
# all build the project to the same standard. The presets turn warnings into
# errors for our own targets (not for the googletest sources we compile).
option(WEXMOR_WARNINGS_AS_ERRORS "Treat warnings in Wexmor's own code as errors" OFF)

function(wexmor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion)
  if(WEXMOR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
