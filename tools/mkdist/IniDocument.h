#pragma once
// A SETUP.INI as mkdist reads and writes it: sections and their keys in the order met, names
// matched without regard to case by the ANSI rule, the first of two values of a key kept, as
// the installer reads them. Comments and lines without an equals sign are not kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mkdist {

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);

    // The value of a key, with the white space around it removed; nothing when absent.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Replaces the key's value, or adds the key at the end of its section (made when missing).
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void RemoveSection(std::string_view section);
    // Makes the section when missing, so that it takes its place in the order now.
    void AddSection(std::string_view section);

    // The document as text, one "key=value" a line, lines ending in CR LF.
    std::string Text() const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    Section* Find(std::string_view section);
    const Section* Find(std::string_view section) const;

    std::vector<Section> m_sections;
};

}  // namespace mkdist
