#pragma once

// Every operation that crosses the module boundary, in either direction, uses
// this convention: the host platform calls its components and ours with the
// callee cleaning the stack on 32-bit Windows.
#if defined(_WIN32) && !defined(_WIN64)
#define LP_CALL __stdcall
#else
#define LP_CALL
#endif
