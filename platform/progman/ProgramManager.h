#pragma once
// progman's work without its transport: carries out execute requests on its groups, keeps
// them in its state file and mirrors them in the desktop's menu.

#include "progman/Commands.h"
#include "progman/MenuWriter.h"
#include "progman/ProgramGroups.h"

#include <string>
#include <string_view>

namespace winlite::progman {

class ProgramManager {
public:
    // Larger requests are refused unread; a real one is some hundred bytes.
    static constexpr std::size_t kMaxExecuteSize = 64 * 1024;

    explicit ProgramManager(ProgmanFolders folders);

    // Reads the state file. A missing file is an empty state; a damaged one is moved aside to
    // "groups.damaged" (and reported on stderr), so that nothing of it is lost.
    void Load();

    // Carries out the commands of one execute's bytes, in order. False when the text is
    // malformed (then nothing is done) or a command fails (then the commands before it stay
    // done and the rest are not tried).
    bool Execute(std::string_view bytes);

    const ProgramGroups& Groups() const { return m_groups; }
    std::string StateFilePath() const;

private:
    bool Apply(const CreateGroupCommand& command);
    bool Apply(const ShowGroupCommand& command);
    bool Apply(const DeleteItemCommand& command);
    bool Apply(const AddItemCommand& command);
    // Takes the item out of the group and its entry out of the menu.
    void RemoveItem(ProgramGroup& group, const ProgramItem& item);
    bool Save();

    MenuWriter m_writer;
    ProgramGroups m_groups;
    std::string m_savedState;  // what the state file holds, or the state that needs none
};

}  // namespace winlite::progman
