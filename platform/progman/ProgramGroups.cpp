/*
 * Keeps the groups in memory and turns them into the state text and back. Groups are searched one
 * by one, items through their group's itemIndex, which SetItem and DeleteItem keep in step with
 * the items. ParseGroups fills the items alone, so the first FindItem on a group builds its index.
 * Pointers and references from the lookups point into vectors and must not be kept across a change
 * to them.
 */
#include "progman/ProgramGroups.h"

#include "base/Ansi.h"
#include "progman/StateText.h"

namespace winlite::progman {
namespace {

constexpr std::string_view kHeader = "winlite progman groups 1";

// Names that differ only in ANSI case get the same key: "Paint" and "PAINT" both become "PAINT".
std::string IndexKey(std::string_view name)
{
    std::string key(name);
    for (char& ch : key)
        ch = AnsiUpperChar(ch);
    return key;
}

}  // namespace

ProgramItem* ProgramGroup::FindItem(std::string_view itemName)
{
    // Only the sizes are compared, so code that renames or reorders items in place must clear the
    // index itself.
    if (itemIndex.size() != items.size()) {
        itemIndex.clear();
        for (std::size_t i = 0; i < items.size(); ++i)
            itemIndex.emplace(IndexKey(items[i].name), i);
    }
    const auto found = itemIndex.find(IndexKey(itemName));
    if (found == itemIndex.end())
        return nullptr;
    return &items[found->second];
}

ProgramGroup* ProgramGroups::Find(std::string_view groupName)
{
    for (auto& group : groups) {
        // An empty name finds nothing, not even a group whose name is empty.
        if (!groupName.empty() && EqualIgnoringAnsiCase(group.name, groupName))
            return &group;
    }
    return nullptr;
}

ProgramGroup* ProgramGroups::CurrentOf(const ClientProgram& client)
{
    // The current group is held by name, as a pointer would break when the vector grows; a name
    // that no group has gives null.
    const auto found = current.find(client);
    return found == current.end() ? nullptr : Find(found->second);
}

ProgramGroup& ProgramGroups::AddGroup(std::string_view name, std::string_view path)
{
    // A group that exists keeps its own spelling and path; the arguments are then dropped.
    if (ProgramGroup* group = Find(name))
        return *group;
    return groups.emplace_back(ProgramGroup{std::string(name), std::string(path), {}});
}

void ProgramGroups::SetItem(ProgramGroup& group, ProgramItem item)
{
    DeleteItem(group, item.name);
    group.FindItem(item.name);  // the index is whole before it takes the new item
    // The size before push_back is the new item's position: 3 in a group of three.
    group.itemIndex.emplace(IndexKey(item.name), group.items.size());
    group.items.push_back(std::move(item));
}

void ProgramGroups::DeleteItem(ProgramGroup& group, std::string_view itemName)
{
    const ProgramItem* item = group.FindItem(itemName);
    if (!item)
        return;
    const std::string key = IndexKey(itemName);  // before the name may go with the item
    const auto position = static_cast<std::size_t>(item - group.items.data());
    group.items.erase(group.items.begin() + static_cast<std::ptrdiff_t>(position));
    // The items after it moved up by one.
    group.itemIndex.erase(key);
    // With A, B, C at 0, 1, 2, deleting B drops its key and lowers C to 1. The sizes stay equal,
    // so the next lookup needs no rebuild.
    for (auto& [name, index] : group.itemIndex) {
        if (index > position)
            --index;
    }
}

std::string SerializeGroups(const ProgramGroups& groups)
{
    std::string out(kHeader);
    out += '\n';
    // The unknown client's line always stands, as it did before clients were told apart.
    const auto unknown = groups.current.find(ClientProgram{});
    AppendLine(out, {"current", unknown == groups.current.end() ? std::string_view() : unknown->second});
    for (const auto& [client, group] : groups.current) {
        if (client != ClientProgram{})
            AppendLine(out, {"client", std::to_string(client.pid), std::to_string(client.started), group});
    }
    for (const auto& group : groups.groups) {
        AppendLine(out, {"group", group.name, group.path});
        // Items must follow their own group's line, because the parser gives each item to the
        // group it read last.
        for (const auto& item : group.items) {
            const std::string index = std::to_string(item.iconIndex);
            AppendLine(out, {"item", item.name, item.commandLine, item.iconPath, index, item.folder});
        }
    }
    return out;
}

std::optional<ProgramGroups> ParseGroups(std::string_view text)
{
    ProgramGroups groups;
    bool header = true;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        if (newline == std::string_view::npos)
            return std::nullopt;  // a file cut short
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (header) {
            if (line != kHeader)
                return std::nullopt;
            header = false;
            continue;
        }
        const auto fields = SplitFields(line);
        if (!fields)
            return std::nullopt;
        const std::vector<std::string>& f = *fields;
        if (f[0] == "current" && f.size() == 2) {
            // An empty name means that the unknown client has no current group, so no entry is
            // made for it.
            if (!f[1].empty())
                groups.current[ClientProgram{}] = f[1];
        } else if (f[0] == "client" && f.size() == 4) {
            // Pid 0 belongs to the unknown client, which has the "current" line, so a "client"
            // line must carry a positive one.
            const auto pid = ParseInt(f[1]);
            const auto started = ParseUnsigned(f[2]);
            if (!pid || *pid <= 0 || !started)
                return std::nullopt;
            groups.current[ClientProgram{*pid, *started}] = f[3];
        } else if (f[0] == "group" && f.size() == 3) {
            groups.groups.push_back({f[1], f[2], {}});
        } else if (f[0] == "item" && f.size() == 6 && !groups.groups.empty()) {
            const auto index = ParseInt(f[4]);
            if (!index)
                return std::nullopt;
            groups.groups.back().items.push_back(ProgramItem{f[1], f[2], f[3], *index, f[5]});
        } else {
            // An unknown kind of line, a wrong number of fields or an item before the first group
            // rejects the whole text.
            return std::nullopt;
        }
    }
    // Empty text never enters the loop and is refused here: even a state without groups has its
    // header line.
    if (header)
        return std::nullopt;
    return groups;
}

}  // namespace winlite::progman
