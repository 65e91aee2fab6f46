#pragma once

#include <string>

namespace lexiprobe::minihost {

// A file name as the platform's file functions take it: UTF-16 for the
// wide-character API on Windows, the bytes as they are elsewhere.
#if defined(_WIN32)
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

// The host's own strings (module and dictionary paths, messages) are UTF-8.
NativePath NativePathFromUtf8(const std::string& utf8);
std::string Utf8FromNativePath(const NativePath& path);

// A path text the plug-in hands to a FileObject. Script text is
// Windows-1252 on Windows, so there it is widened from Windows-1252; a POSIX
// file name is bytes and stays as it is.
NativePath NativePathFromPluginText(const std::string& text);

// A UTF-8 path as the text the plug-in is given for it: Windows-1252 on
// Windows, unchanged elsewhere. False when a character has no Windows-1252
// byte (or the path holds a NUL), so that no other file is named instead.
bool PluginTextFromUtf8Path(const std::string& utf8, std::string* text);

}  // namespace lexiprobe::minihost
