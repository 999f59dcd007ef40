/*
 * Holds INI text as a list of lines, each with its own line end, so that joining them again gives
 * back the text that was parsed. Lookups scan those lines afresh on each call and answer line
 * indexes, which a later insertion makes stale. Changes go through the same lookups: an existing
 * key is edited in place, a new one is inserted after its section's last key, and a replaced
 * section is rebuilt into a new list. Parsing accepts any text; the stricter check is a separate
 * call that reports the first bad line.
 */
#include "IniDocument.h"

#include "base/Ansi.h"
#include "base/Ascii.h"

#include <algorithm>

namespace mkdist {
namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && winlite::IsTrimmedSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && winlite::IsTrimmedSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsCommentOrBlank(std::string_view trimmed) { return trimmed.empty() || trimmed.front() == ';'; }

// The key of a key line, trimmed; nothing for another line (read as the installer reads it).
std::optional<std::string_view> KeyOf(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    if (IsCommentOrBlank(trimmed) || trimmed.front() == '[')
        return std::nullopt;
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // Only the first equals sign separates, so "a=b=c" has the key "a"; "=x" gives an empty key,
    // which is not the same as no key.
    return Trimmed(trimmed.substr(0, equals));
}

bool IsControl(char ch)
{
    const auto code = static_cast<unsigned char>(ch);
    // A tab passes as white space. A carriage return that does not belong to a line end is still
    // in the line's text and counts as a control character.
    return (code < 0x20 && ch != '\t') || code == 0x7F;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument document;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        // Without a newline, substr takes the whole rest: "a\r\nb" becomes "a" with "\r\n" and
        // then "b" with no end. Only the last line can therefore lack an end, and the methods that
        // add lines keep it so.
        std::string_view line = text.substr(0, newline);
        std::string end;
        if (newline != std::string_view::npos) {
            end = "\n";
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
                end = "\r\n";
            }
        }
        // Must run before the line is added, since an empty list marks the first line. A single
        // line without an end leaves the "\r\n" default.
        if (document.m_lines.empty() && !end.empty())
            document.m_lineEnd = end;
        document.m_lines.push_back({std::string(line), end});
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    }
    return document;
}

std::optional<std::string> IniDocument::WhyNotIniText(std::string_view text)
{
    const IniDocument document = Parse(text);
    bool inSection = false;
    for (std::size_t i = 0; i < document.m_lines.size(); ++i) {
        const std::string& line = document.m_lines[i].text;
        const std::string at = "line " + std::to_string(i + 1) + ": ";
        if (std::any_of(line.begin(), line.end(), IsControl))
            return at + "a control character, which INI text does not hold";
        const std::string_view trimmed = Trimmed(line);
        if (IsCommentOrBlank(trimmed))
            continue;
        if (trimmed.front() == '[') {
            // The first closing bracket must also be the last character, so "[a]b]" and "[a] x"
            // are refused, as are "[]" and "[ ]".
            if (trimmed.back() != ']' || trimmed.find(']') != trimmed.size() - 1 || Trimmed(trimmed.substr(1, trimmed.size() - 2)).empty())
                return at + "a section header is a name in square brackets, alone on its line";
            inSection = true;
            continue;
        }
        const auto key = KeyOf(line);
        if (!key)
            return at + "neither a section header, a key=value line nor a comment";
        if (key->empty())
            return at + "a value without a key";
        if (!inSection)
            return at + "a key before the first section header";
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::SectionNameOf(const Line& line) const
{
    const std::string_view trimmed = Trimmed(line.text);
    if (trimmed.empty() || trimmed.front() != '[')
        return std::nullopt;
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;  // the installer's reader passes over such a line
    // Text after the closing bracket is ignored, so "[Files] x" still names "Files" here, although
    // WhyNotIniText refuses it.
    return std::string(Trimmed(trimmed.substr(1, close - 1)));
}

std::optional<std::pair<std::size_t, std::size_t>> IniDocument::FirstSection(std::string_view section) const
{
    std::optional<std::size_t> header;
    std::size_t afterLastKey = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = SectionNameOf(m_lines[i])) {
            // The next header ends the section, even one of the same name.
            if (header)
                break;
            // Both start just past the header, so a section without keys gets its first key
            // directly below it. For "[A]", "x=1", "", "[B]" the answer for A is 0 and 2, which
            // puts a new key before the blank line.
            if (winlite::EqualIgnoringAnsiCase(*name, section))
                header = afterLastKey = i + 1;
            continue;
        }
        if (header && !IsCommentOrBlank(Trimmed(m_lines[i].text)))
            afterLastKey = i + 1;
    }
    if (!header)
        return std::nullopt;
    return std::pair{*header - 1, afterLastKey};
}

std::optional<std::size_t> IniDocument::FindKey(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = SectionNameOf(m_lines[i])) {
            // Set anew at each header, so the search also covers later sections of the same name,
            // not just the first.
            inSection = winlite::EqualIgnoringAnsiCase(*name, section);
            continue;
        }
        const auto found = KeyOf(m_lines[i].text);
        if (inSection && found && winlite::EqualIgnoringAnsiCase(*found, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    const auto line = FindKey(section, key);
    if (!line)
        return std::nullopt;
    const std::string& text = m_lines[*line].text;
    // FindKey matched this line through KeyOf, so an equals sign is there.
    return std::string(Trimmed(std::string_view(text).substr(text.find('=') + 1)));
}

IniDocument::Line IniDocument::NewLine(std::string text) const { return {std::move(text), m_lineEnd}; }

std::size_t IniDocument::AddSection(std::string_view section)
{
    if (!m_lines.empty()) {
        // A last line without an end would run together with the line added after it.
        if (m_lines.back().end.empty())
            m_lines.back().end = m_lineEnd;
        m_lines.push_back(NewLine(""));
    }
    m_lines.push_back(NewLine("[" + std::string(section) + "]"));
    return m_lines.size() - 1;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (const auto line = FindKey(section, key)) {
        // Everything up to the value stays, the white space after the equals sign too.
        std::string& text = m_lines[*line].text;
        std::size_t start = text.find('=') + 1;
        while (start < text.size() && winlite::IsTrimmedSpace(text[start]))
            ++start;
        // White space after the old value goes: "Caption = Old " set to "New" becomes "Caption =
        // New". The line's end is stored apart and stays.
        text = text.substr(0, start) + std::string(value);
        return;
    }
    const auto found = FirstSection(section);
    const std::size_t at = found ? found->second : AddSection(section) + 1;
    // The insertion point may lie behind a last line without an end, which has to be closed first.
    if (at == m_lines.size() && !m_lines.empty() && m_lines.back().end.empty())
        m_lines.back().end = m_lineEnd;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), NewLine(std::string(key) + "=" + std::string(value)));
}

void IniDocument::ReplaceSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries)
{
    const auto found = FirstSection(section);
    if (!found) {
        AddSection(section);
        for (const auto& [key, value] : entries)
            m_lines.push_back(NewLine(key + "=" + value));
        return;
    }
    const auto [header, afterLastKey] = *found;
    // Copies up to and including the header; the lines from there to the last key, comments
    // between keys too, are left out.
    std::vector<Line> lines(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(header) + 1);
    if (lines.back().end.empty())
        lines.back().end = m_lineEnd;
    for (const auto& [key, value] : entries)
        lines.push_back(NewLine(key + "=" + value));
    // The blank lines and comments after the section's last key stay; a later section of the
    // same name goes.
    bool dropping = false;
    for (std::size_t i = afterLastKey; i < m_lines.size(); ++i) {
        // Decided again at each header, so a section of another name that follows a dropped one is
        // kept.
        if (const auto name = SectionNameOf(m_lines[i]))
            dropping = winlite::EqualIgnoringAnsiCase(*name, section);
        if (!dropping)
            lines.push_back(m_lines[i]);
    }
    m_lines = std::move(lines);
}

std::string IniDocument::Text() const
{
    std::string text;
    for (const auto& line : m_lines)
        text += line.text + line.end;
    return text;
}

}  // namespace mkdist
