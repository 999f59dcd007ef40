/*
 * Searches profile text line by line with views, copying nothing. A flag remembers whether the
 * last section line named the wanted section, and the first matching key under it ends the search.
 */
#include "dos/Profile.h"

#include "base/Ansi.h"
#include "base/Ascii.h"

namespace winlite::dos {
namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsTrimmedSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmedSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key)
{
    bool inSection = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The last line may lack its LF; then the rest is dropped whole, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // Without a "]" the line is skipped and the section before it goes on.
            if (close != std::string_view::npos)
                inSection = EqualIgnoringAnsiCase(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        const auto equals = line.find('=');
        // The first "=" splits the line, so "A=B=C" gives "B=C" for "A".
        if (inSection && equals != std::string_view::npos && EqualIgnoringAnsiCase(Trim(line.substr(0, equals)), key))
            return Trim(line.substr(equals + 1));
    }
    return std::nullopt;
}

}  // namespace winlite::dos
