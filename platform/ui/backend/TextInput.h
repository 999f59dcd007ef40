#pragma once
// Typed text as the display's text input gives it (UTF-8, as the keyboard layout made it)
// turned into the layer's 8-bit characters, Windows-1252.

#include <string>
#include <string_view>

namespace winlite {

// Each character in Windows-1252; characters that the code page lacks, control characters
// and bytes that are not UTF-8 are dropped.
std::string Windows1252FromUtf8(std::string_view utf8);

}  // namespace winlite
