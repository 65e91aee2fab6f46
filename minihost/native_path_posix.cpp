/*
 * Hands path text through byte for byte, without checking that it is valid UTF-8.
 */
#include "minihost/native_path.h"

namespace lexiprobe::minihost {

NativePath NativePathFromUtf8(const std::string& utf8) { return utf8; }

std::string Utf8FromNativePath(const NativePath& path) { return path; }

NativePath NativePathFromPluginText(const std::string& text) { return text; }

bool PluginTextFromUtf8Path(const std::string& utf8, std::string* text) {
  // C file functions stop at a NUL, so "a\0b" would name "a".
  if (utf8.find('\0') != std::string::npos) return false;
  *text = utf8;
  return true;
}

}  // namespace lexiprobe::minihost
