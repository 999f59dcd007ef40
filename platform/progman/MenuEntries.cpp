/*
 * Builds the file names and file texts of the menu in memory; apart from looking up programs,
 * folders and icons it does not touch the disk. The .menu text refers to the .directory and
 * .desktop files by name alone, so all of them take their names from the same two stem functions.
 * Client text is ANSI and is converted to UTF-8, while host paths are used unchanged or refused.
 */
#include "progman/MenuEntries.h"

#include "base/Ansi.h"
#include "progman/DesktopText.h"
#include "progman/ItemProgram.h"
#include "progman/ProgramIcon.h"

namespace winlite::progman {
namespace {

std::string XmlEscaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// The entry's name: the client's 8-bit text as UTF-8, on one line.
std::string DisplayName(std::string_view name)
{
    std::string utf8 = EntryTextFromAnsi(name);
    // Done before the escaping, which would otherwise keep a line break as \n and show it in the
    // menu.
    for (char& ch : utf8) {
        if (ch == '\t' || ch == '\n' || ch == '\r')
            ch = ' ';
    }
    return EscapeStringValue(utf8);
}

// "C:\GAMES\WORD.EXE" names its item "WORD".
std::string ProgramTitle(const std::string& hostPath)
{
    std::string title = hostPath.substr(hostPath.find_last_of('/') + 1);
    // Only the last extension goes, so A.B.EXE gives A.B. A leading dot is no extension: .profile
    // stays whole.
    if (const auto dot = title.find_last_of('.'); dot != std::string::npos && dot > 0)
        title.erase(dot);
    return title;
}

std::string FolderOf(const std::string& hostPath)
{
    const auto slash = hostPath.find_last_of('/');
    // A program directly below the root would otherwise get an empty folder. The path must contain
    // a slash.
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

}  // namespace

std::string GroupFileStem(std::string_view groupName) { return "winlite-" + FileIdPart(groupName); }

std::string ItemFileStem(std::string_view groupName, std::string_view itemName)
{
    // FileIdPart yields no '-', so the dash between the parts is unambiguous and two group and
    // item pairs cannot run together into one stem.
    return GroupFileStem(groupName) + "-" + FileIdPart(itemName);
}

std::string DirectoryFileText(const ProgramGroup& group)
{
    return "[Desktop Entry]\nType=Directory\nName=" + DisplayName(group.name) + "\nIcon=folder\n";
}

std::string MergedMenuText(const ProgramGroup& group)
{
    const std::string stem = GroupFileStem(group.name);
    // The outer menu carries the name of the desktop's main menu, so that merging adds the group
    // below it as a submenu. The inner name is the stem, which needs no escaping; the title people
    // see comes from the .directory file.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>" + stem + "</Name>\n"
        "    <Directory>" + stem + ".directory</Directory>\n"
        "    <Include>\n";
    for (const auto& item : group.items)
        text += "      <Filename>" + XmlEscaped(ItemFileStem(group.name, item.name)) + ".desktop</Filename>\n";
    text +=
        "    </Include>\n"
        "  </Menu>\n"
        "</Menu>\n";
    return text;
}

std::string DefaultItemName(std::string_view dosCommandLine)
{
    const auto command = ResolveCommandLine(dosCommandLine);
    if (!command)
        return {};
    // Host names are UTF-8; item names are ANSI, as clients send them.
    const std::string title = ProgramTitle(command->program);
    // A title that has no ANSI form is kept as its UTF-8 bytes rather than lost.
    return Utf8ToAnsi(title).value_or(title);
}

std::optional<ItemEntry> MakeItemEntry(const ProgramGroup& group, const ProgramItem& item)
{
    const auto command = ResolveCommandLine(item.commandLine);
    if (!command)
        return std::nullopt;
    // An empty folder means the program's own. A folder that was given but does not exist refuses
    // the item instead of falling back.
    const auto folder = item.folder.empty() ? std::optional(FolderOf(command->program)) : ResolveFolder(item.folder);
    if (!folder)
        return std::nullopt;
    // Paths are checked and not repaired, since a changed path would name another file. An '=' is
    // refused because env, through which ExecValue starts some programs, reads such a word as a
    // variable assignment.
    if (!IsEntryText(command->program) || command->program.find('=') != std::string::npos || !IsEntryText(*folder))
        return std::nullopt;

    ItemEntry entry;
    entry.stem = ItemFileStem(group.name, item.name);

    std::vector<std::string> arguments;
    // Arguments are the client's ANSI bytes, so they are converted where the paths above are only
    // checked.
    for (const auto& argument : command->arguments)
        arguments.push_back(EntryTextFromAnsi(argument));

    // The icon comes from the icon path's program when there is one, else from the program.
    const auto iconSource = item.iconPath.empty() ? std::nullopt : ResolveCommandLine(item.iconPath);
    entry.iconPng = ProgramIconPng(iconSource ? iconSource->program : command->program);
    // An icon path whose program exists but has no readable icon still leaves the program's own
    // icon to try.
    if (!entry.iconPng && iconSource)
        entry.iconPng = ProgramIconPng(command->program);

    // Exec is quoted first and string-escaped second, because a reader undoes the two layers in
    // the opposite order. Icon holds a bare name, which the desktop looks up in its icon theme,
    // and it equals the stem under which the PNG is stored.
    entry.desktopText = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + DisplayName(item.name) +
                        "\nExec=" + EscapeStringValue(ExecValue(command->program, arguments)) +
                        "\nPath=" + EscapeStringValue(*folder) +
                        "\nIcon=" + (entry.iconPng ? entry.stem : std::string(kGenericIconName)) +
                        "\nTerminal=false\n";
    return entry;
}

}  // namespace winlite::progman
