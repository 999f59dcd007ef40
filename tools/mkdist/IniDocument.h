#pragma once
// A SETUP.INI as mkdist reads and writes it. Values are found as the installer finds them
// (names matched without regard to case by the ANSI rule, white space around names and values
// trimmed, of two values of a key the first one); every line is kept as it stands, comments,
// blank lines, order and line ends, and a change touches only the line of its value.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mkdist {

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);
    // Why the text is not INI text ("line 3: ..."): each line is blank, a comment, a section
    // header or a key and its value inside a section, without control characters. Nothing when
    // it is.
    static std::optional<std::string> WhyNotIniText(std::string_view text);

    // The value of a key, with the white space around it removed; nothing when absent.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Replaces the value where the installer reads it, or adds the key after the last key of
    // its section; a missing section is added at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Gives the section exactly these keys and values: its first header stays where it is,
    // every other line of it and every later section of that name go.
    void ReplaceSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries);

    std::string Text() const;

private:
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\n" or nothing (the last line of a text without one)
    };

    std::optional<std::string> SectionNameOf(const Line& line) const;
    // The lines of the first section of that name: its header's index and the index after
    // its last key line; nothing when missing.
    std::optional<std::pair<std::size_t, std::size_t>> FirstSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;
    // Adds a section header (with a blank line before it when the text has lines) at the end.
    std::size_t AddSection(std::string_view section);
    Line NewLine(std::string text) const;

    std::vector<Line> m_lines;
    std::string m_lineEnd = "\r\n";  // the line end of the first line, for new lines
};

}  // namespace mkdist
