# Whether Wexmor.exe gets runtime/'s replacements or the toolchain's own
# runtime throughout. A replacement is as safe as the tests that guard it,
# and they were run with a few toolchains only: so the replacements go into
# the exe only where those tests are built too, with a toolchain they were
# checked with. Anything else gets the stock runtime, and says so.

# The toolchains the replacements were checked with, as
# wexmor_probe_toolchain names them: Debian 12's and Debian 13's MinGW-w64.
set(WEXMOR_CHECKED_TOOLCHAINS
  "GCC 12, libstdc++ 20220819, MinGW-w64 10.0.0, win32 threads"
  "GCC 14, libstdc++ 20250315, MinGW-w64 12.0.0, win32 threads")

# wexmor_probe_toolchain(<name> <traits>): the toolchain that builds the
# exe, named by what the replacements depend on: GCC's major version (its
# driver and libgcc), libstdc++'s date, MinGW-w64's version and the thread
# model, such as "GCC 12, libstdc++ 20220819, MinGW-w64 10.0.0, win32
# threads"; and <traits>, the list of its parts that the imports check
# tells apart ("GCC 12;MinGW-w64 10").
function(wexmor_probe_toolchain name_var traits_var)
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/toolchain_probe.cpp)
  file(WRITE ${probe} "#include <bits/c++config.h>\n#include <_mingw.h>\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -E -dM ${probe}
                  OUTPUT_VARIABLE macros ERROR_QUIET RESULT_VARIABLE failed)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -v ERROR_VARIABLE about OUTPUT_QUIET)
  set(values)
  foreach(macro IN ITEMS __GNUC__ __GLIBCXX__ __MINGW64_VERSION_MAJOR __MINGW64_VERSION_MINOR
                         __MINGW64_VERSION_BUGFIX)
    if(macros MATCHES "#define ${macro} ([0-9]+)")
      list(APPEND values ${CMAKE_MATCH_1})
    endif()
  endforeach()
  string(REGEX MATCH "Thread model: ([a-z0-9]+)" _ "${about}")
  list(LENGTH values found)
  if(failed OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT found EQUAL 5 OR NOT CMAKE_MATCH_1)
    set(${name_var} "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}" PARENT_SCOPE)
    set(${traits_var} "" PARENT_SCOPE)
    return()
  endif()
  list(GET values 0 gcc)
  list(GET values 1 libstdcxx)
  list(SUBLIST values 2 3 mingw)
  list(JOIN mingw "." mingw)
  list(GET values 2 mingw_major)
  set(${name_var}
      "GCC ${gcc}, libstdc++ ${libstdcxx}, MinGW-w64 ${mingw}, ${CMAKE_MATCH_1} threads"
      PARENT_SCOPE)
  set(${traits_var} "GCC ${gcc};MinGW-w64 ${mingw_major}" PARENT_SCOPE)
endfunction()

# wexmor_runtime_choice(<use> <message> <toolchain> <tests> <stock>): <use>
# is ON when the replacements go into the exe, built by <toolchain> (as
# wexmor_probe_toolchain names it) with the tests on or off (<tests>), and
# <stock> asking for the stock runtime; <message> says which it is, and why.
function(wexmor_runtime_choice use_var message_var toolchain tests stock)
  set(stock_runtime "Wexmor: the toolchain's own C++ runtime, none of runtime/'s replacements")
  set(larger "Wexmor.exe is then more than twice the size of the published one")
  if(tests)
    string(APPEND larger ", and the size check is skipped.")
  else()
    string(APPEND larger ".")
  endif()
  if(stock)
    set(use OFF)
    set(message "${stock_runtime}, as WEXMOR_STOCK_RUNTIME asks. ${larger}")
  elseif(NOT tests)
    set(use OFF)
    set(message "${stock_runtime}, since the tests are off (WEXMOR_TESTS): the replacements"
                " go only where the tests that guard them are built. ${larger}")
  elseif(NOT toolchain IN_LIST WEXMOR_CHECKED_TOOLCHAINS)
    list(JOIN WEXMOR_CHECKED_TOOLCHAINS "; " checked)
    set(use OFF)
    set(message "${stock_runtime}: they were checked with ${checked}; this is ${toolchain}."
                " ${larger}")
  else()
    set(use ON)
    set(message "Wexmor: runtime/'s replacements, checked with this toolchain (${toolchain})")
  endif()
  list(JOIN message "" message)
  set(${use_var} ${use} PARENT_SCOPE)
  set(${message_var} "${message}" PARENT_SCOPE)
endfunction()
