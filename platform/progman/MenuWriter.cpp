/*
 * Every write goes through ReplaceFile and hands its failure back as false, while removals ignore
 * what unlink answers, so removing a file that is already gone counts as done.
 */
#include "progman/MenuWriter.h"

#include "progman/AtomicFile.h"

#include <unistd.h>

namespace winlite::progman {

bool MenuWriter::WriteDirectory(const ProgramGroup& group) const
{
    return ReplaceFile(m_folders.desktopDirectories + "/" + GroupFileStem(group.name) + ".directory",
                       DirectoryFileText(group));
}

bool MenuWriter::WriteMenu(const ProgramGroup& group) const
{
    return ReplaceFile(m_folders.mergedMenus + "/" + GroupFileStem(group.name) + ".menu", MergedMenuText(group));
}

bool MenuWriter::WriteItem(const ItemEntry& entry) const
{
    const std::string icon = IconPath(entry.stem);
    // The icon comes first: if it cannot be written, the .desktop file stays as it was. Without an
    // icon, unlink takes away one that an earlier item of the same stem left.
    if (entry.iconPng) {
        const std::string_view png(reinterpret_cast<const char*>(entry.iconPng->data()), entry.iconPng->size());
        if (!ReplaceFile(icon, png))
            return false;
    } else {
        unlink(icon.c_str());
    }
    return ReplaceFile(m_folders.applications + "/" + entry.stem + ".desktop", entry.desktopText);
}

void MenuWriter::RemoveItem(const ProgramGroup& group, const ProgramItem& item) const
{
    const std::string stem = ItemFileStem(group.name, item.name);
    unlink((m_folders.applications + "/" + stem + ".desktop").c_str());
    unlink(IconPath(stem).c_str());
}

std::string MenuWriter::IconPath(const std::string& stem) const { return m_folders.icons + "/" + stem + ".png"; }

}  // namespace winlite::progman
