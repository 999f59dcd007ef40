#pragma once
// The character rules of the framework's 8-bit text. Only the letters a to z and A to Z have
// a case; every other byte, 0x80 and above included, stays as it is.

#include <algorithm>
#include <string_view>

namespace winlite {

constexpr char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
constexpr char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }
// The white space that trimming removes: tab, LF, VT, FF, CR (codes 9 to 13) and space.
constexpr bool IsTrimmedSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Whether two names are equal when capitals and small letters are taken as the same.
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace winlite
