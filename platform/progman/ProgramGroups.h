#pragma once
// progman's groups and their items, and each client program's current group, which its item
// commands act on.

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Where each item stands in `items`, by its name in ANSI capitals, so that finding one
    // does not cost more in a larger group. Filled by the first lookup after `items` changed
    // in size; not part of the group's value.
    std::unordered_map<std::string, std::size_t> itemIndex = {};

    friend bool operator==(const ProgramGroup& a, const ProgramGroup& b)
    {
        return a.name == b.name && a.path == b.path && a.items == b.items;
    }

    // The item of this name (capitals and small letters alike, by the ANSI rule), if any.
    ProgramItem* FindItem(std::string_view itemName);
};

// A client program: a process, told apart from a later process of the same id by the time
// it started. The default value stands for a client whose program is not known.
struct ClientProgram {
    int pid = 0;
    std::uint64_t started = 0;  // the process's start time, in the system's clock ticks
    friend auto operator<=>(const ClientProgram&, const ClientProgram&) = default;
};

struct ProgramGroups {
    std::vector<ProgramGroup> groups;
    // The name of each client program's current group: the group it created or showed last.
    std::map<ClientProgram, std::string> current;
    friend bool operator==(const ProgramGroups&, const ProgramGroups&) = default;

    // The group of this name (capitals and small letters alike, by the ANSI rule), if any.
    ProgramGroup* Find(std::string_view groupName);
    // The client's current group; null while it has none.
    ProgramGroup* CurrentOf(const ClientProgram& client);

    // The changes that commands make, each as the record of commands replays it: applying a
    // sequence of them again to its own result changes nothing.
    // Adds the group unless one of that name exists; answers it.
    ProgramGroup& AddGroup(std::string_view name, std::string_view path);
    // Puts the item at the end of the group, in place of an item of the same name.
    void SetItem(ProgramGroup& group, ProgramItem item);
    // Removes the item of that name, if the group has one.
    void DeleteItem(ProgramGroup& group, std::string_view itemName);
};

// The groups as the state file holds them: a header line, then one line per current group,
// group and item, with tabs between fields and tab, newline, carriage return and backslash
// escaped.
std::string SerializeGroups(const ProgramGroups& groups);
// Nothing when the text is not such a file.
std::optional<ProgramGroups> ParseGroups(std::string_view text);

}  // namespace winlite::progman
