/*
 * Works out an expanded file name from the compressed name and the recorded character, by text
 * alone and without touching a file. For example, "C:\GAMES\SETUP.EX_" with a recorded 'e' gives
 * "C:\GAMES\SETUP.EXE".
 */
#include "lz/ExpandedName.h"

#include "base/Ascii.h"

#include <algorithm>

namespace winlite::lz {
namespace {

bool IsLower(char ch) { return ch >= 'a' && ch <= 'z'; }
bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }

// The recorded character in the case of the name's letters; as recorded when they are mixed.
char InCaseOf(std::string_view lastPart, char recorded)
{
    // Digits and dots count as neither case, so a part without letters keeps the character as
    // recorded.
    const bool anyLower = std::any_of(lastPart.begin(), lastPart.end(), IsLower);
    const bool anyUpper = std::any_of(lastPart.begin(), lastPart.end(), IsUpper);
    if (anyLower && !anyUpper)
        return AsciiLower(recorded);
    if (anyUpper && !anyLower)
        return AsciiUpper(recorded);
    return recorded;
}

}  // namespace

std::string ExpandedFileName(std::string_view name, char recorded)
{
    std::string expanded(name);
    if (expanded.empty() || expanded.back() != '_')
        return expanded;
    expanded.pop_back();
    if (recorded == '\0')
        return expanded;
    // Only the part after the last separator decides the case; a folder in small letters must not
    // affect a file name in capitals.
    const auto partStart = expanded.find_last_of("\\/:");
    const std::string_view lastPart = partStart == std::string::npos ? std::string_view(expanded) : std::string_view(expanded).substr(partStart + 1);
    expanded += InCaseOf(lastPart, recorded);
    return expanded;
}

}  // namespace winlite::lz
