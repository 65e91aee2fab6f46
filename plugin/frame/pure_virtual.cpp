// Tables of the abstract interfaces name this routine for their pure
// operations. The module defines it itself so that no runtime symbol is left
// for the host's process to supply; it can only run after a programming error.
#include <cstdlib>

extern "C" void __cxa_pure_virtual() { std::abort(); }
