#pragma once
// progman's record of changes: an append-only file beside the state file that holds, one a
// line, every change made since the state file was last written. A change is in the file
// before progman answers the command that made it, so a crash of progman loses nothing it
// has answered for; now and then the state file takes the changes in and the record starts
// again empty, so neither grows with the number of commands.

#include "base/UniqueFd.h"
#include "progman/ProgramGroups.h"

#include <string>
#include <string_view>

namespace winlite::progman {

// The lines of changes, as commands make them and the record replays them.
void RecordGroup(std::string& out, const ProgramGroup& group);
void RecordItem(std::string& out, const ProgramGroup& group, const ProgramItem& item);
void RecordDeletion(std::string& out, const ProgramGroup& group, std::string_view itemName);
void RecordCurrent(std::string& out, const ClientProgram& client, std::string_view groupName);
void RecordForgotten(std::string& out, const ClientProgram& client);

enum class ReplayOutcome {
    Nothing,   // no record, or an empty one
    Replayed,  // every change in it was applied
    Damaged,   // a line that is no change: the changes before it were applied
};

// Applies the record's changes at `path` to `groups`, in order. A last line without its
// newline is a change cut short by a crash before its command was answered: it is left out.
ReplayOutcome ReplayRecord(const std::string& path, ProgramGroups& groups);

class ChangeRecord {
public:
    explicit ChangeRecord(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    // The bytes written since the record was last emptied.
    std::size_t Size() const { return m_size; }

    // Adds the lines of changes; a later progman reads them once this answers true.
    bool Append(std::string_view lines);
    // Forces what was appended to disk, so that it also outlives a crash of the system.
    bool Sync();
    // Empties the record, once the state file holds all of its changes.
    bool Clear();
    // Lets go of the file, which the next change opens again (after it was moved aside, say).
    void Close() { m_fd.Reset(); }

private:
    bool Open();

    std::string m_path;
    UniqueFd m_fd;
    std::size_t m_size = 0;
    bool m_unsynced = false;
};

}  // namespace winlite::progman
