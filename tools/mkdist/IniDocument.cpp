/*
 * Turns the text of a SETUP.INI into an ordered list of sections, lets callers change it and
 * writes it back as text. Parse goes through the text line by line and stores what it finds
 * through the same AddSection, Get and Set that callers use, so one rule for matching names holds
 * everywhere. The section vector is the sole state; pointers from Find point into it and last only
 * until a section is added or removed.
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

// The section of that name in `sections` (const or not), or nullptr.
template <typename Sections>
auto FindSection(Sections& sections, std::string_view name) -> decltype(&sections.front())
{
    const auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return winlite::EqualIgnoringAnsiCase(s.name, name); });
    return it == sections.end() ? nullptr : &*it;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument document;
    Section* current = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a line break is still read: the search gives npos, the line takes
        // all that is left, and the empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Read as the installer reads it: a section header without its bracket changes nothing,
        // and of two values of one key the first counts.
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos)
                continue;
            // What follows the bracket is dropped: "[Setup] x" has its bracket at 6, so the five
            // characters from 1 give "Setup".
            const std::string_view name = Trimmed(line.substr(1, close - 1));
            document.AddSection(name);
            // Looked up after the section is added, since adding may move the vector. A repeated
            // header leads back to the first section of that name.
            current = document.Find(name);
            continue;
        }
        const auto equals = line.find('=');
        if (!current || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        // Set would replace an earlier value, so the key must be absent first.
        if (!document.Get(current->name, key))
            document.Set(current->name, key, Trimmed(line.substr(equals + 1)));
    }
    return document;
}

IniDocument::Section* IniDocument::Find(std::string_view section) { return FindSection(m_sections, section); }
const IniDocument::Section* IniDocument::Find(std::string_view section) const { return FindSection(m_sections, section); }

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    const Section* found = Find(section);
    if (!found)
        return std::nullopt;
    for (const auto& entry : found->entries) {
        if (winlite::EqualIgnoringAnsiCase(entry.key, key))
            return entry.value;
    }
    return std::nullopt;
}

void IniDocument::AddSection(std::string_view section)
{
    if (!Find(section))
        m_sections.push_back({std::string(section), {}});
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    // With the section made here, the Find below cannot give nullptr.
    AddSection(section);
    Section& target = *Find(section);
    for (auto& entry : target.entries) {
        if (winlite::EqualIgnoringAnsiCase(entry.key, key)) {
            // The key keeps its place and its first spelling.
            entry.value = value;
            return;
        }
    }
    target.entries.push_back({std::string(key), std::string(value)});
}

void IniDocument::RemoveSection(std::string_view section)
{
    std::erase_if(m_sections, [&](const Section& s) { return winlite::EqualIgnoringAnsiCase(s.name, section); });
}

std::string IniDocument::Text() const
{
    std::string text;
    for (const auto& section : m_sections) {
        if (!text.empty())
            text += "\r\n";
        text += "[" + section.name + "]\r\n";
        for (const auto& entry : section.entries)
            text += entry.key + "=" + entry.value + "\r\n";
    }
    return text;
}

}  // namespace mkdist
