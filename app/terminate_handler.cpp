// The program's own terminate handler, in place of libstdc++'s verbose one.
//
// std::terminate is reached only by a programming error (every error a
// handler raises is caught and shown in the error box). libstdc++'s handler
// would print the exception's demangled type to a console this program does
// not have, and linking it statically brings the whole C++ demangler along:
// about a quarter of the exe. Defined here, in an object of the exe itself,
// it is found before the library's copy is ever looked for.

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }  // NOLINT(bugprone-reserved-identifier)

}  // namespace __gnu_cxx
