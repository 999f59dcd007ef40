/*
 * Keeps changes to program groups as lines of text appended to a file, and replays them onto a
 * ProgramGroups. The Record functions format lines of the kind Append takes; ReplayRecord reads
 * the same field order back through ApplyChange. A change counts only once its newline is in the
 * file, so replay ignores an unfinished last line. Sync flushes appended lines to disk, and Clear
 * empties the file, after which the next Append writes the header again.
 */
#include "progman/ChangeRecord.h"

#include "progman/AtomicFile.h"
#include "progman/StateText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace winlite::progman {
namespace {

// The newline is part of the match. With a different text here, ReplayRecord answers Damaged for
// records already on disk.
constexpr std::string_view kHeader = "winlite progman record 1\n";

std::string ClientPid(const ClientProgram& client) { return std::to_string(client.pid); }
std::string ClientStart(const ClientProgram& client) { return std::to_string(client.started); }

// Pid and start value together are the key in `groups.current`, so an entry with the same pid but
// another start value is a different client. A negative or unreadable number gives nothing, and
// the line then counts as damaged.
std::optional<ClientProgram> ClientOf(const std::string& pid, const std::string& started)
{
    const auto id = ParseInt(pid);
    const auto start = ParseUnsigned(started);
    if (!id || *id < 0 || !start)
        return std::nullopt;
    return ClientProgram{*id, *start};
}

// Applies one change line; false when it is none.
bool ApplyChange(ProgramGroups& groups, std::string_view line)
{
    const auto fields = SplitFields(line);
    if (!fields)
        return false;
    const std::vector<std::string>& f = *fields;
    const std::string& kind = f[0];
    if (kind == "group" && f.size() == 3) {
        groups.AddGroup(f[1], f[2]);
        return true;
    }
    // The count includes the kind word, so an item has six values after it, in the order
    // RecordItem writes them. The group must already be known: its "group" line has to come
    // earlier, or the group has to be in `groups` before the replay.
    if (kind == "item" && f.size() == 7) {
        ProgramGroup* group = groups.Find(f[1]);
        const auto index = ParseInt(f[5]);
        if (!group || !index)
            return false;
        groups.SetItem(*group, ProgramItem{f[2], f[3], f[4], *index, f[6]});
        return true;
    }
    if (kind == "delete" && f.size() == 3) {
        ProgramGroup* group = groups.Find(f[1]);
        if (!group)
            return false;
        groups.DeleteItem(*group, f[2]);
        return true;
    }
    if (kind == "current" && f.size() == 4) {
        const auto client = ClientOf(f[1], f[2]);
        if (!client)
            return false;
        groups.current[*client] = f[3];
        return true;
    }
    if (kind == "forget" && f.size() == 3) {
        const auto client = ClientOf(f[1], f[2]);
        if (!client)
            return false;
        // Forgetting a client that has no entry is no error, unlike deleting from an unknown
        // group.
        groups.current.erase(*client);
        return true;
    }
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

void RecordGroup(std::string& out, const ProgramGroup& group) { AppendLine(out, {"group", group.name, group.path}); }

void RecordItem(std::string& out, const ProgramGroup& group, const ProgramItem& item)
{
    AppendLine(out, {"item", group.name, item.name, item.commandLine, item.iconPath, std::to_string(item.iconIndex),
                     item.folder});
}

void RecordDeletion(std::string& out, const ProgramGroup& group, std::string_view itemName)
{
    AppendLine(out, {"delete", group.name, itemName});
}

void RecordCurrent(std::string& out, const ClientProgram& client, std::string_view groupName)
{
    AppendLine(out, {"current", ClientPid(client), ClientStart(client), groupName});
}

void RecordForgotten(std::string& out, const ClientProgram& client)
{
    AppendLine(out, {"forget", ClientPid(client), ClientStart(client)});
}

ReplayOutcome ReplayRecord(const std::string& path, ProgramGroups& groups)
{
    std::string text;
    // A missing, an unreadable and an empty record all give the same answer.
    if (!ReadWholeFile(path, text) || text.empty())
        return ReplayOutcome::Nothing;
    // For example, a file holding just "winlite pro" is a header cut short and counts as Replayed,
    // while "winlite x" is Damaged.
    std::string_view rest = text;
    // A header cut short is a first change cut short: there is nothing to apply, and the file
    // is emptied (Load takes it into the state file) before anything is appended after it.
    if (!rest.starts_with(kHeader))
        return kHeader.starts_with(rest) ? ReplayOutcome::Replayed : ReplayOutcome::Damaged;
    rest.remove_prefix(kHeader.size());
    for (;;) {
        const auto newline = rest.find('\n');
        if (newline == std::string_view::npos)
            return ReplayOutcome::Replayed;  // nothing more, or a change cut short
        // Lines before the damaged one have already changed `groups` and are not undone.
        if (!ApplyChange(groups, rest.substr(0, newline)))
            return ReplayOutcome::Damaged;
        rest.remove_prefix(newline + 1);
    }
}

bool ChangeRecord::Open()
{
    if (m_fd)
        return true;
    const auto slash = m_path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(m_path.substr(0, slash)))
        return false;
    // What an earlier progman left stays until the state file holds it (see Clear).
    m_fd.Reset(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
    struct stat info {};
    if (!m_fd || ::fstat(m_fd.Get(), &info) != 0) {
        m_fd.Reset();
        return false;
    }
    // The size starts from what the file already holds: Append uses it to decide whether the
    // header is needed and where to cut back after a failed write.
    m_size = static_cast<std::size_t>(info.st_size);
    return true;
}

bool ChangeRecord::Append(std::string_view lines)
{
    if (lines.empty())
        return true;
    if (!Open())
        return false;
    std::string bytes;
    // The header goes out in one buffer with the first change, so a write that fails is cut back
    // to an empty file, not to a lone header.
    if (m_size == 0)
        bytes = kHeader;
    bytes += lines;
    if (!WriteAll(m_fd.Get(), bytes)) {
        // A part may have gone out: cut it off, so that the record still ends in a whole line.
        if (::ftruncate(m_fd.Get(), static_cast<off_t>(m_size)) != 0)
            m_fd.Reset();
        return false;
    }
    // Counted only after the whole buffer is written, header included.
    m_size += bytes.size();
    m_unsynced = true;
    return true;
}

bool ChangeRecord::Sync()
{
    if (!m_unsynced || !m_fd)
        return true;
    // On failure m_unsynced stays set, so the next Sync tries again.
    if (::fdatasync(m_fd.Get()) != 0)
        return false;
    m_unsynced = false;
    return true;
}

bool ChangeRecord::Clear()
{
    // Open comes first, so a record left by an earlier run can be emptied without any Append
    // before. The descriptor is in append mode, so the next write lands at the new end, offset 0,
    // without a seek.
    if (!Open() || ::ftruncate(m_fd.Get(), 0) != 0)
        return false;
    m_size = 0;
    m_unsynced = false;
    return true;
}

}  // namespace winlite::progman
