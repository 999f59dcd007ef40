/*
 * Runs the clients' commands against the groups in memory and keeps the menu files and the state
 * file in step with them. Load comes first, since Execute works on the groups it leaves and
 * replaces the state file from them. Each command changes the menu files as it runs, while the
 * state file is written once at the end of a batch. m_savedState holds the text last read or
 * written and shows whether there is anything to save.
 */
#include "progman/ProgramManager.h"

#include "progman/AtomicFile.h"

#include <cstdio>

namespace winlite::progman {

ProgramManager::ProgramManager(ProgmanFolders folders) : m_writer(std::move(folders)) {}

std::string ProgramManager::StateFilePath() const { return m_writer.Folders().state + "/groups"; }

void ProgramManager::Load()
{
    m_groups = {};
    m_savedState = SerializeGroups(m_groups);  // no file and no groups: nothing to write
    std::string text;
    if (!ReadWholeFile(StateFilePath(), text))
        return;
    if (auto groups = ParseGroups(text)) {
        m_groups = std::move(*groups);
        m_savedState = std::move(text);
        return;
    }
    const std::string aside = StateFilePath() + ".damaged";
    // Moved and not overwritten, so that the next save cannot destroy what may still be recovered
    // by hand.
    std::rename(StateFilePath().c_str(), aside.c_str());
    std::fprintf(stderr, "progman: the state file %s is damaged; it was moved to %s\n", StateFilePath().c_str(), aside.c_str());
}

bool ProgramManager::Execute(std::string_view bytes)
{
    if (bytes.size() > kMaxExecuteSize)
        return false;
    // The whole text is parsed before any command runs, so a syntax error changes nothing.
    const auto commands = ParseCommands(bytes);
    if (!commands)
        return false;
    bool done = true;
    for (const auto& command : *commands) {
        // The first command that fails stops the batch, but those before it stay in effect.
        done = std::visit([this](const auto& each) { return Apply(each); }, command);
        if (!done)
            break;
    }
    // Save stands first so that it also runs after a failed command and records the ones that
    // succeeded.
    return Save() && done;
}

bool ProgramManager::Apply(const CreateGroupCommand& command)
{
    ProgramGroup* group = m_groups.Find(command.name);
    ProgramGroup created{command.name, command.path, {}};
    // An existing group keeps its name, path and items; its files are written anew and it becomes
    // current. A new one joins the list only once its files are written.
    if (!m_writer.WriteGroup(group ? *group : created))
        return false;
    if (!group)
        group = &m_groups.groups.emplace_back(std::move(created));
    m_groups.current = group->name;
    return true;
}

bool ProgramManager::Apply(const ShowGroupCommand& command)
{
    const ProgramGroup* group = m_groups.Find(command.name);
    if (!group)
        return false;
    m_groups.current = group->name;
    return true;
}

bool ProgramManager::Apply(const DeleteItemCommand& command)
{
    ProgramGroup* group = m_groups.Current();
    const ProgramItem* item = group ? group->FindItem(command.name) : nullptr;
    if (!item)
        return false;
    RemoveItem(*group, *item);
    // The .menu file lists the items, so it has to be rewritten without this one.
    return m_writer.WriteGroup(*group);
}

bool ProgramManager::Apply(const AddItemCommand& command)
{
    ProgramGroup* group = m_groups.Current();
    if (!group)
        return false;
    ProgramItem item{command.name, command.commandLine, command.iconPath, command.iconIndex, command.folder};
    if (item.name.empty())
        item.name = DefaultItemName(item.commandLine);
    // Built before an old item is removed, so a command whose program cannot be found leaves the
    // old item alone.
    const auto entry = item.name.empty() ? std::nullopt : MakeItemEntry(*group, item);
    if (!entry)
        return false;

    // An item of the same name is replaced.
    if (const ProgramItem* old = group->FindItem(item.name))
        RemoveItem(*group, *old);
    // Must follow the removal: names that differ only in case share a stem, and removing the old
    // item afterwards would delete the files just written.
    if (!m_writer.WriteItem(*entry))
        return false;
    group->items.push_back(std::move(item));
    return m_writer.WriteGroup(*group);
}

// `item` must be an element of group.items, as it is found by its address; a copy would match
// nothing. The files go first because the reference is no longer valid for that item after the
// erase.
void ProgramManager::RemoveItem(ProgramGroup& group, const ProgramItem& item)
{
    m_writer.RemoveItem(group, item);
    std::erase_if(group.items, [&](const ProgramItem& each) { return &each == &item; });
}

bool ProgramManager::Save()
{
    std::string text = SerializeGroups(m_groups);
    if (text == m_savedState)
        return true;
    if (!ReplaceFile(StateFilePath(), text, Durability::OnDisk))
        return false;
    // Updated only after a successful write, so a failed save is tried again at the next Execute.
    m_savedState = std::move(text);
    return true;
}

}  // namespace winlite::progman
