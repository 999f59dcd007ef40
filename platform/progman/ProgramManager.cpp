/*
 * Runs each request through parse, apply and record: Execute parses the bytes, an Apply overload
 * changes the desktop files and m_groups, and the text gathered in `changes` goes to the record in
 * one append. Menu files are only marked in m_unwrittenMenus and written later by WriteMenus.
 * Compact folds the record into the state file when it has grown, after a replay and in Settle.
 * Load comes first, since it replaces whatever state the object holds.
 */
#include "progman/ProgramManager.h"

#include "progman/AtomicFile.h"

#include <algorithm>
#include <cstdio>

namespace winlite::progman {
namespace {

// The record is taken into the state file once it is larger than this and than the state
// file itself, so that writing the state file costs each command a constant share.
constexpr std::size_t kSmallestRecordToCompact = 64 * 1024;

void SetAside(const std::string& path, const char* what)
{
    const std::string aside = path + ".damaged";
    std::rename(path.c_str(), aside.c_str());
    std::fprintf(stderr, "progman: the %s %s is damaged; it was moved to %s\n", what, path.c_str(), aside.c_str());
}

}  // namespace

// m_record's path is read from m_writer, which works because m_writer is declared, and so
// initialized, before it.
ProgramManager::ProgramManager(ProgmanFolders folders)
    : m_writer(std::move(folders)), m_record(m_writer.Folders().state + "/groups.record")
{
}

std::string ProgramManager::StateFilePath() const { return m_writer.Folders().state + "/groups"; }
std::string ProgramManager::RecordFilePath() const { return m_record.Path(); }

void ProgramManager::Load()
{
    m_groups = {};
    m_unwrittenMenus.clear();
    m_record.Close();
    std::string text;
    if (ReadWholeFile(StateFilePath(), text)) {
        if (auto groups = ParseGroups(text))
            m_groups = std::move(*groups);
        else
            SetAside(StateFilePath(), "state file");
    }
    m_stateSize = text.size();
    // The record holds changes made after the state file was written, so it is replayed on top of
    // the groups just read.
    const ReplayOutcome replayed = ReplayRecord(RecordFilePath(), m_groups);
    if (replayed == ReplayOutcome::Damaged)
        SetAside(RecordFilePath(), "record of changes");
    // This must follow SetAside: Compact empties the record, and a damaged one has to be moved
    // away before that. The changes that could be replayed reach the state file here.
    if (replayed != ReplayOutcome::Nothing)
        Compact();
    // A progman that crashed may have left menus behind its groups.
    for (const auto& group : m_groups.groups)
        m_unwrittenMenus.insert(group.name);
    WriteMenus();
}

bool ProgramManager::Execute(std::string_view bytes, const ClientProgram& client)
{
    if (bytes.size() > kMaxExecuteSize)
        return false;
    // The whole request is parsed before any command is applied, so a malformed last command keeps
    // the first from running too.
    const auto commands = ParseCommands(bytes);
    if (!commands)
        return false;
    bool done = true;
    std::string changes;
    for (const auto& command : *commands) {
        // The command's type picks the Apply overload. Each one adds to `changes` what it did,
        // even if it then fails.
        done = std::visit([&](const auto& each) { return Apply(each, client, changes); }, command);
        if (!done)
            break;
    }
    // Record stands first so that it runs even when `done` is false. If the second of three
    // commands fails, the first is still recorded, the third is not tried and the answer is false.
    return Record(changes) && done;
}

void ProgramManager::ForgetEndedClients(const std::function<bool(const ClientProgram&)>& isRunning)
{
    std::string changes;
    std::erase_if(m_groups.current, [&](const auto& entry) {
        // The default client stands for unknown programs, so it has no process to ask about and is
        // never forgotten.
        if (entry.first == ClientProgram{} || isRunning(entry.first))
            return false;
        RecordForgotten(changes, entry.first);
        return true;
    });
    Record(changes);
}

bool ProgramManager::Apply(const CreateGroupCommand& command, const ClientProgram& client, std::string& changes)
{
    const ProgramGroup* existing = m_groups.Find(command.name);
    const ProgramGroup created{command.name, command.path, {}};
    // The file is written before the groups change, so a failure leaves them as they were. An
    // existing group is written with its stored name and path, not the command's.
    if (!m_writer.WriteDirectory(existing ? *existing : created))
        return false;
    if (!existing)
        RecordGroup(changes, created);
    // AddGroup may move the vector's groups, so `existing` must not be used to reach one after a
    // group was added.
    ProgramGroup& group = m_groups.AddGroup(command.name, command.path);
    // Its menu too is written again, in case it went missing.
    m_unwrittenMenus.insert(group.name);
    MakeCurrent(client, group, changes);
    return true;
}

bool ProgramManager::Apply(const ShowGroupCommand& command, const ClientProgram& client, std::string& changes)
{
    const ProgramGroup* group = m_groups.Find(command.name);
    if (!group)
        return false;
    MakeCurrent(client, *group, changes);
    return true;
}

bool ProgramManager::Apply(const DeleteItemCommand& command, const ClientProgram& client, std::string& changes)
{
    ProgramGroup* group = m_groups.CurrentOf(client);
    const ProgramItem* item = group ? group->FindItem(command.name) : nullptr;
    if (!item)
        return false;
    RemoveItem(*group, *item, changes);
    return true;
}

bool ProgramManager::Apply(const AddItemCommand& command, const ClientProgram& client, std::string& changes)
{
    ProgramGroup* group = m_groups.CurrentOf(client);
    if (!group)
        return false;
    ProgramItem item{command.name, command.commandLine, command.iconPath, command.iconIndex, command.folder};
    if (item.name.empty())
        item.name = DefaultItemName(item.commandLine);
    // The entry is made before the old item is touched, so an item without a usable name or entry
    // leaves the old one in place.
    const auto entry = item.name.empty() ? std::nullopt : MakeItemEntry(*group, item);
    if (!entry)
        return false;

    // An item of the same name is replaced.
    if (const ProgramItem* old = group->FindItem(item.name))
        RemoveItem(*group, *old, changes);
    // If this fails, an old item of the same name is already gone, and its deletion stands in
    // `changes`, so record and groups still agree.
    if (!m_writer.WriteItem(*entry))
        return false;
    // The record line has to be made before the next line moves the item away.
    RecordItem(changes, *group, item);
    m_groups.SetItem(*group, std::move(item));
    m_unwrittenMenus.insert(group->name);
    return true;
}

void ProgramManager::MakeCurrent(const ClientProgram& client, const ProgramGroup& group, std::string& changes)
{
    std::string& current = m_groups.current[client];
    // Showing the group that is already current adds nothing to the record.
    if (current == group.name)
        return;
    current = group.name;
    RecordCurrent(changes, client, group.name);
}

void ProgramManager::RemoveItem(ProgramGroup& group, const ProgramItem& item, std::string& changes)
{
    const std::string name = item.name;  // the item goes before the name is done with
    // The files go first, because `item` may point into the group and is gone after DeleteItem.
    m_writer.RemoveItem(group, item);
    RecordDeletion(changes, group, name);
    m_groups.DeleteItem(group, name);
    m_unwrittenMenus.insert(group.name);
}

bool ProgramManager::Record(const std::string& changes)
{
    if (changes.empty())
        return true;
    if (!m_record.Append(changes))
        return false;
    // With a 200 KB state file the record may grow to 200 KB, with a 10 KB one to 64 KB. Compact's
    // result is not passed on: the changes are already in the record.
    if (m_record.Size() > std::max(kSmallestRecordToCompact, m_stateSize))
        Compact();
    return true;
}

bool ProgramManager::Compact()
{
    const std::string text = SerializeGroups(m_groups);
    // The state file must be on disk before the record is emptied. After a crash between the two,
    // the record is replayed over a state that already has its changes, which alters nothing.
    if (!ReplaceFile(StateFilePath(), text, Durability::OnDisk))
        return false;
    m_stateSize = text.size();
    return m_record.Clear();
}

bool ProgramManager::WriteMenus()
{
    bool written = true;
    std::erase_if(m_unwrittenMenus, [&](const std::string& name) {
        const ProgramGroup* group = m_groups.Find(name);
        // A name whose group no longer exists is dropped like a written one; only a failed write
        // keeps its name in the set.
        if (!group || m_writer.WriteMenu(*group))
            return true;
        std::fprintf(stderr, "progman: cannot write the menu of the group %s\n", name.c_str());
        written = false;
        return false;
    });
    // Sync stands first so that a menu that failed does not keep the record from reaching the
    // disk.
    return m_record.Sync() && written;
}

bool ProgramManager::Settle()
{
    // The result is kept aside so that a failed menu does not stop the state file from being
    // written.
    const bool menus = WriteMenus();
    // An empty record: the state file holds everything already.
    return (m_record.Size() == 0 || Compact()) && menus;
}

}  // namespace winlite::progman
