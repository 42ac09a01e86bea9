# One place for the warning set, so GCC, Clang and the MinGW cross compiler
# all build the project to the same standard.
function(wexmor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion)
endfunction()
