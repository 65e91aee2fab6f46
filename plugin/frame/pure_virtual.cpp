// Tables of the abstract interfaces name this routine for their pure
// operations. The module defines it itself so that no runtime symbol is left
// for the host's process to supply; it can only run after a programming error.
// It cannot return, not knowing its caller's arguments, and it traps rather
// than call abort, which on Windows writes to the host's console and ends it.
extern "C" void __cxa_pure_virtual() { __builtin_trap(); }
