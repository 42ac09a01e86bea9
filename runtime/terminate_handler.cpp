// The program's own terminate handler, in place of libstdc++'s verbose one.
//
// std::terminate is reached when an exception can't be handled: one that
// leaves a noexcept function or a destructor, or that nothing catches (in
// this program, a programming error: every error a handler raises is caught
// and shown), and one that can't even be thrown, when no memory is left for
// the exception object, not even in the library's emergency pool. None of
// them leaves the program anything to carry on with. libstdc++'s handler
// would print the exception's demangled type to a console this program does
// not have, and linking it statically brings the whole C++ demangler along:
// about a quarter of the exe. Defined here, in an object of the exe itself,
// it is found before the library's copy is ever looked for.

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }  // NOLINT(bugprone-reserved-identifier)

}  // namespace __gnu_cxx
