#pragma once
// progman's work without its transport: carries out execute requests on its groups, keeps
// them in its state file and its record of changes, and mirrors them in the desktop's menu.
//
// A command costs the same however large its group is: it writes its item's own files and
// one line to the record. The groups' menu files, which list every item, are written by
// WriteMenus, which the server calls once a group has been quiet for a moment and before it
// ends; the state file takes in the record's changes now and then.

#include "progman/ChangeRecord.h"
#include "progman/Commands.h"
#include "progman/MenuWriter.h"
#include "progman/ProgramGroups.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace winlite::progman {

class ProgramManager {
public:
    // Larger requests are refused unread; a real one is some hundred bytes.
    static constexpr std::size_t kMaxExecuteSize = 64 * 1024;

    explicit ProgramManager(ProgmanFolders folders);

    // Reads the state file and replays the record of changes after it, then writes every
    // group's menu. A missing file is an empty state; a damaged state file is moved aside to
    // "groups.damaged", a damaged record to "groups.record.damaged" (its changes before the
    // damage are kept), each reported on stderr, so that nothing of them is lost.
    void Load();

    // Carries out the commands of one execute's bytes from a client program, in order; item
    // commands act on that program's current group. False when the text is malformed (then
    // nothing is done) or a command fails (then the commands before it stay done and the
    // rest are not tried). What it did is in the record when it answers.
    bool Execute(std::string_view bytes, const ClientProgram& client = {});

    // Forgets the current group of every client program that `isRunning` says has ended.
    void ForgetEndedClients(const std::function<bool(const ClientProgram&)>& isRunning);

    // Whether a menu file waits to be written.
    bool HasUnwrittenMenus() const { return !m_unwrittenMenus.empty(); }
    // Writes the menus that changed and forces the record to disk. False when a menu could
    // not be written (it is tried again next time).
    bool WriteMenus();
    // Writes the menus and takes the record into the state file: what a progman that ends
    // leaves behind.
    bool Settle();

    const ProgramGroups& Groups() const { return m_groups; }
    std::string StateFilePath() const;
    std::string RecordFilePath() const;

private:
    bool Apply(const CreateGroupCommand& command, const ClientProgram& client, std::string& changes);
    bool Apply(const ShowGroupCommand& command, const ClientProgram& client, std::string& changes);
    bool Apply(const DeleteItemCommand& command, const ClientProgram& client, std::string& changes);
    bool Apply(const AddItemCommand& command, const ClientProgram& client, std::string& changes);
    void MakeCurrent(const ClientProgram& client, const ProgramGroup& group, std::string& changes);
    // Takes the item out of the group and its entry off the desktop.
    void RemoveItem(ProgramGroup& group, const ProgramItem& item, std::string& changes);
    bool Record(const std::string& changes);
    // Writes the state file from the groups and empties the record.
    bool Compact();

    MenuWriter m_writer;
    ProgramGroups m_groups;
    ChangeRecord m_record;
    std::size_t m_stateSize = 0;             // of the state file last written
    std::set<std::string> m_unwrittenMenus;  // names of groups whose menu file is behind
};

}  // namespace winlite::progman
