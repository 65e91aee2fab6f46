# 32-bit Windows with MinGW-w64: builds lexiprobe.X32, the programs and the
# test suites; ctest runs the programs under wine.
#   cmake -S . -B build-win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The -posix variants: the language runtime's threads come from winpthreads,
# linked in statically like the rest of it. Only the programs and tests use
# that runtime; lexiprobe.X32 links none of it (plugin/CMakeLists.txt).
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs need no MinGW DLL beside them, neither installed nor under wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and build steps that run a freshly built program go through wine.
find_program(LEXIPROBE_WINE wine)
if(LEXIPROBE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${LEXIPROBE_WINE})
endif()
