/*
 * Converts path text between UTF-8, Windows-1252 and UTF-16. Each conversion calls the system
 * function twice, first without a buffer to learn the length, then to fill a string of that size.
 * Failure gives an empty string, except in PluginTextFromUtf8Path, which goes through UTF-16 and
 * returns false.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <climits>

#include "minihost/native_path.h"

namespace lexiprobe::minihost {

namespace {

constexpr UINT kWindows1252 = 1252;

std::wstring Widen(UINT codePage, DWORD flags, const std::string& text) {
  // The system function takes an int length and rejects 0, so both cases end here.
  if (text.empty() || text.size() > INT_MAX) return std::wstring();
  const int length = static_cast<int>(text.size());
  // With an explicit length no terminating NUL is counted, so the result needs no trimming.
  const int wide = ::MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
  if (wide <= 0) return std::wstring();
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(codePage, flags, text.data(), length, &out[0], wide);
  return out;
}

}  // namespace

// Invalid UTF-8 widens to nothing: the empty path, which no file function
// accepts, rather than a path with replacement characters.
NativePath NativePathFromUtf8(const std::string& utf8) { return Widen(CP_UTF8, MB_ERR_INVALID_CHARS, utf8); }

std::string Utf8FromNativePath(const NativePath& path) {
  if (path.empty() || path.size() > INT_MAX) return std::string();
  const int length = static_cast<int>(path.size());
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, path.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, path.data(), length, &out[0], bytes, nullptr, nullptr);
  return out;
}

NativePath NativePathFromPluginText(const std::string& text) { return Widen(kWindows1252, 0, text); }

bool PluginTextFromUtf8Path(const std::string& utf8, std::string* text) {
  // Handled first, because an empty wide string further down means a failed conversion.
  if (utf8.empty()) {
    text->clear();
    return true;
  }
  if (utf8.find('\0') != std::string::npos) return false;
  const std::wstring wide = NativePathFromUtf8(utf8);
  if (wide.empty()) return false;
  const int length = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  // Without the no-best-fit flag, U+0141 would quietly become a plain L; with it, usedDefault is
  // set and the path is refused.
  const int bytes =
      ::WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, nullptr, &usedDefault);
  if (bytes <= 0 || usedDefault) return false;
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, wide.data(), length, &out[0], bytes, nullptr, &usedDefault);
  if (usedDefault) return false;
  *text = std::move(out);
  return true;
}

}  // namespace lexiprobe::minihost
