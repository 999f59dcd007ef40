/*
 * Turns a DOS path into a drive and a list of names, and back into text. ResolveDosPath takes the
 * drive from the path or the DOS state, starts from that drive's current directory unless the path
 * begins at the root, and applies the names from SplitNames one by one. _fullpath runs it with the
 * strict rules and writes the text into the caller's buffer. No host file is looked at here.
 */
#include "dos/FullPath.h"

#include "base/Ascii.h"
#include "dos/DosState.h"

#include <algorithm>
#include <cstring>

namespace winlite::dos {
namespace {

// Empty names stay in the list so that the caller can refuse or skip them: "A\\B" gives "A", ""
// and "B", while "A\B\" gives just "A" and "B".
std::vector<std::string_view> SplitNames(std::string_view rest)
{
    std::vector<std::string_view> names;
    if (rest.empty())
        return names;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || IsPathSeparator(rest[i])) {
            names.push_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    if (names.back().empty())
        names.pop_back();  // the one separator at the end
    return names;
}

}  // namespace

bool IsDosName(std::string_view name)
{
    for (const char ch : name) {
        // Without the cast, a signed char of 0x80 or above would be negative and count as a
        // control character, refusing accented letters.
        if (static_cast<unsigned char>(ch) < 0x20 || std::strchr("*?<>|\":", ch) != nullptr)
            return false;
    }
    return true;
}

bool HoldsOnlyDosNames(const DosPath& path)
{
    return std::all_of(path.names.begin(), path.names.end(), [](const std::string& name) { return IsDosName(name); });
}

std::string DosPath::ToString() const
{
    std::string text{driveAsWritten, ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += '\\';
        text += names[i];
    }
    return text;
}

std::optional<DosPath> ResolveDosPath(std::string_view path, PathRules rules)
{
    DosPath result;
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
        result.driveAsWritten = path[0];
        result.drive = AsciiUpper(path[0]);
        path.remove_prefix(2);
    } else {
        result.drive = result.driveAsWritten = CurrentDriveLetter();
    }
    if (!path.empty() && IsPathSeparator(path[0]))
        path.remove_prefix(1);
    else
        result.names = CurrentDirectoryOf(result.drive);

    for (const std::string_view name : SplitNames(path)) {
        if (name == ".")
            continue;
        if (name == "..") {
            // With C:\GAMES current, "..\..\X" empties the list at the first ".."; the second
            // fails under strict rules and is passed over under lenient ones, giving C:\X.
            if (!result.names.empty())
                result.names.pop_back();
            else if (rules == PathRules::strict)
                return std::nullopt;
        } else if (name.empty()) {
            if (rules == PathRules::strict)
                return std::nullopt;
        } else {
            result.names.emplace_back(name);
        }
    }
    if (rules == PathRules::strict && !HoldsOnlyDosNames(result))
        return std::nullopt;
    return result;
}

}  // namespace winlite::dos

namespace winlite::crt {

char* _fullpath(char* buffer, const char* path, std::size_t size)
{
    if (!buffer || !path || size == 0)
        return nullptr;
    const auto resolved = dos::ResolveDosPath(path, dos::PathRules::strict);
    if (!resolved)
        return nullptr;
    const std::string text = resolved->ToString();
    // "C:\GAMES" has 8 characters and so needs a size of 9; a shorter buffer is left untouched.
    if (text.size() + 1 > size)
        return nullptr;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

}  // namespace winlite::crt
