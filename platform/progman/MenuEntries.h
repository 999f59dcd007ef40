#pragma once
// The desktop's view of a group and its items: the names and texts of the menu files.
//
// A group is a submenu: a .directory file with its name and a merged .menu file that lists its
// items. An item is a .desktop file that runs its program on the host, with a 32x32 icon when
// the program carries one. File names are "winlite-GROUP" and "winlite-GROUP-ITEM", each part
// made by FileIdPart, so no name can reach outside the menu folders.

#include "progman/ProgramGroups.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace winlite::progman {

// The icon name of items whose program carries no icon.
inline constexpr const char* kGenericIconName = "application-x-executable";

// "winlite-GROUP": the stem of the group's .directory and .menu files.
std::string GroupFileStem(std::string_view groupName);
// "winlite-GROUP-ITEM": the stem of the item's .desktop file and of its icon.
std::string ItemFileStem(std::string_view groupName, std::string_view itemName);

std::string DirectoryFileText(const ProgramGroup& group);
std::string MergedMenuText(const ProgramGroup& group);

struct ItemEntry {
    std::string stem;         // ItemFileStem
    std::string desktopText;  // the .desktop file
    std::optional<std::vector<std::uint8_t>> iconPng;
};

// The name of an item that was given none: its program's file name without the extension
// ("C:\GAMES\WORD.EXE" gives "WORD"); empty when there is no such program.
std::string DefaultItemName(std::string_view dosCommandLine);

// The item as a desktop entry, its DOS paths turned into host paths through the drive map.
// Nothing when the item could not start: its program is not an existing file, its working
// folder is not an existing folder, or a host path is one that an entry cannot hold (not
// UTF-8, control characters, '=' in the program's path).
std::optional<ItemEntry> MakeItemEntry(const ProgramGroup& group, const ProgramItem& item);

}  // namespace winlite::progman
