#pragma once
// progman's groups and their items, and the current group that item commands act on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::progman {

struct ProgramItem {
    std::string name;         // 8-bit text, as the client sent it
    std::string commandLine;  // a DOS command line
    std::string iconPath;     // a DOS path; empty: the program's own
    int iconIndex = 0;
    std::string folder;       // a DOS path; empty: the program's folder
    friend bool operator==(const ProgramItem&, const ProgramItem&) = default;
};

struct ProgramGroup {
    std::string name;
    std::string path;
    std::vector<ProgramItem> items;
    friend bool operator==(const ProgramGroup&, const ProgramGroup&) = default;

    // The item of this name (capitals and small letters alike, by the ANSI rule), if any.
    ProgramItem* FindItem(std::string_view itemName);
};

struct ProgramGroups {
    std::vector<ProgramGroup> groups;
    std::string current;  // the name of the current group; empty while there is none
    friend bool operator==(const ProgramGroups&, const ProgramGroups&) = default;

    // The group of this name (capitals and small letters alike, by the ANSI rule), if any.
    ProgramGroup* Find(std::string_view groupName);
    ProgramGroup* Current() { return Find(current); }
};

// The groups as the state file holds them: a header line, then one line per current group,
// group and item, with tabs between fields and tab, newline, carriage return and backslash
// escaped.
std::string SerializeGroups(const ProgramGroups& groups);
// Nothing when the text is not such a file.
std::optional<ProgramGroups> ParseGroups(std::string_view text);

}  // namespace winlite::progman
