/*
 * Drops the program's name and returns the rest; on Windows the command line is split afresh from
 * its UTF-16 form and converted.
 */
#include "cli/program_arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace lexiprobe::cli {

#ifdef _WIN32

namespace {
std::string ToUtf8(const wchar_t* text) {
  // With length -1 the size counts the closing NUL, so 1 is an empty text and 0 a failed
  // conversion; both give "".
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}
}  // namespace

Arguments ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return Arguments(argv + 1, argv + argc);
  Arguments args;
  for (int i = 1; i < count; ++i) args.push_back(ToUtf8(wide[i]));
  // The array is one block that the caller must free, after the last use of its strings.
  LocalFree(wide);
  return args;
}

#else

Arguments ProgramArguments(int argc, char** argv) { return Arguments(argv + 1, argv + argc); }

#endif

}  // namespace lexiprobe::cli
