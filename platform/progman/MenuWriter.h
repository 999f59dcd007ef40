#pragma once
// Writes groups and items as the desktop's menu files, each replaced in one step.

#include "progman/Folders.h"
#include "progman/MenuEntries.h"

namespace winlite::progman {

class MenuWriter {
public:
    explicit MenuWriter(ProgmanFolders folders) : m_folders(std::move(folders)) {}

    // The group's .directory file, which names it.
    bool WriteDirectory(const ProgramGroup& group) const;
    // The group's .menu file, which lists its items.
    bool WriteMenu(const ProgramGroup& group) const;
    // The item's .desktop file, and its icon or, when it has none, no icon file.
    bool WriteItem(const ItemEntry& entry) const;
    // Removes the item's .desktop file and icon.
    void RemoveItem(const ProgramGroup& group, const ProgramItem& item) const;

    const ProgmanFolders& Folders() const { return m_folders; }

private:
    std::string IconPath(const std::string& stem) const;

    ProgmanFolders m_folders;
};

}  // namespace winlite::progman
