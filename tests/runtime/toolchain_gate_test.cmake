# The gate's choice between runtime/'s replacements and the stock runtime,
# for each kind of build: a checked toolchain with the tests on, and every
# way a build can fall outside that, each with the message it must give.
#
#   cmake -DGATE=<runtime/toolchain_gate.cmake> -P toolchain_gate_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${GATE})

list(GET WEXMOR_CHECKED_TOOLCHAINS 0 checked)
string(REPLACE "win32 threads" "posix threads" posix "${checked}")
string(REGEX REPLACE "libstdc\\+\\+ [0-9]+" "libstdc++ 20990101" newer "${checked}")

# Each case: what it is, toolchain, tests, stock, the choice, and a
# regular expression the message must match.
set(cases
  "a checked toolchain with the tests" "${checked}" ON OFF ON "checked with this toolchain"
  "the stock runtime asked for" "${checked}" ON ON OFF "own C\\+\\+ runtime.*WEXMOR_STOCK_RUNTIME"
  "the tests off" "${checked}" OFF OFF OFF "own C\\+\\+ runtime.*the tests are off"
  "a newer libstdc++" "${newer}" ON OFF OFF "own C\\+\\+ runtime.*checked with.*this is .*20990101"
  "POSIX threads" "${posix}" ON OFF OFF "own C\\+\\+ runtime.*this is .*posix threads"
  "another compiler" "Clang 19.1.7" ON OFF OFF "own C\\+\\+ runtime.*this is Clang 19.1.7")
set(failures 0)
list(LENGTH cases length)
math(EXPR last "${length} - 1")
foreach(i RANGE 0 ${last} 6)
  math(EXPR t "${i} + 1")
  math(EXPR u "${i} + 2")
  math(EXPR v "${i} + 3")
  math(EXPR w "${i} + 4")
  math(EXPR x "${i} + 5")
  list(GET cases ${i} what)
  list(GET cases ${t} toolchain)
  list(GET cases ${u} tests)
  list(GET cases ${v} stock)
  list(GET cases ${w} expected)
  list(GET cases ${x} pattern)
  wexmor_runtime_choice(use text "${toolchain}" ${tests} ${stock})
  if(NOT use STREQUAL expected OR NOT text MATCHES "${pattern}")
    message(NOTICE "FAIL: ${what}: replacements ${use} (expected ${expected}), \"${text}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the gate's cases failed")
endif()
