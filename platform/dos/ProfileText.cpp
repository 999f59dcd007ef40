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

// Walks the lines of profile text in order: onSection(name) for each section line,
// onValue(key, value) for each key line; a true answer of onValue ends the walk.
template <typename OnSection, typename OnValue>
void WalkProfile(std::string_view text, OnSection onSection, OnValue onValue)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close != std::string_view::npos)
                onSection(Trim(line.substr(1, close - 1)));
            continue;
        }
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && onValue(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))))
            return;
    }
}

// The form under which names equal by the ANSI case rule are one, for a section and a key.
std::string IndexKey(std::string_view section, std::string_view key)
{
    std::string text = std::to_string(section.size()) + ':';
    text += section;
    text += key;
    for (char& ch : text)
        ch = AnsiUpperChar(ch);
    return text;
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key)
{
    bool inSection = false;
    std::optional<std::string_view> found;
    WalkProfile(
        text, [&](std::string_view name) { inSection = EqualIgnoringAnsiCase(name, section); },
        [&](std::string_view name, std::string_view value) {
            if (inSection && EqualIgnoringAnsiCase(name, key))
                found = value;
            return found.has_value();
        });
    return found;
}

ProfileIndex::ProfileIndex(std::string text) : m_text(std::move(text))
{
    std::optional<std::string_view> section;
    WalkProfile(
        m_text, [&](std::string_view name) { section = name; },
        [&](std::string_view name, std::string_view value) {
            if (section)
                m_values.try_emplace(IndexKey(*section, name), value);  // the first of a name counts
            return false;
        });
}

std::optional<std::string_view> ProfileIndex::Find(std::string_view section, std::string_view key) const
{
    const auto found = m_values.find(IndexKey(section, key));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

}  // namespace winlite::dos
