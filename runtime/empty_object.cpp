// Compiled into the empty default-manifest.o that stands in for MinGW-w64's
// own (see CMakeLists.txt): an object file with nothing in it.
