#pragma once
// The kernel's news of changes to folders and files that this process keeps something of (an
// inotify instance). The news of a change made by any program is queued before the call that
// made it returns, so a keeper that takes the news before it answers from what it keeps never
// answers from a state older than that call.
//
// One instance serves the process (ChangeWatch::Process()). A child made by fork without exec
// shares the parent's queue: the first use in the child opens a queue of its own instead, and
// tells the keepers to forget what they keep, so that it never takes the parent's news.

#include "base/UniqueFd.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace winlite::dos {

class ChangeWatch {
public:
    // Some news, as the kernel gives it: the watch it concerns, its kind (IN_ flags), and the
    // name in a watched folder it concerns, if any. A change with watch -1 and IN_Q_OVERFLOW
    // means that news were lost.
    struct Change {
        int watch;
        std::uint32_t mask;
        std::string name;
    };
    using Keeper = std::function<void(const Change&)>;

    static ChangeWatch& Process();

    // Registers one who keeps something, and answers its number for Add. Every keeper is told
    // of news that concern all: lost news, or a new process.
    int AddKeeper(Keeper keeper);
    // Whether watches can be set. When this process had no queue of its own yet, it opens one
    // first, and every keeper is told with a change of watch -1 and IN_Q_OVERFLOW.
    bool Ready();
    // A watch on the file or folder open as `fd` (the very one, not what its path names now),
    // or -1 when it cannot be set; keeper number `keeper` gets its news. The kernel gives one
    // watch for one file however often it is asked.
    int Add(int fd, std::uint32_t mask, int keeper);
    void Remove(int watch);
    // Hands every news queued so far to the keepers it concerns.
    void TakeNews();

    // Whether the kernel itself sees every change of the file system of `fd`, so that a watch
    // misses none: not so for network and user-space file systems, changed elsewhere.
    static bool SeesEveryChange(int fd);

private:
    ChangeWatch() = default;
    void TellAll(const Change& change);

    pid_t m_owner = 0;
    UniqueFd m_queue;
    std::vector<Keeper> m_keepers;
    std::unordered_map<int, int> m_keeperOf;  // watch -> keeper
};

using FileId = std::pair<dev_t, ino_t>;

// The files that a keeper has met once. A keeper watches a file only from the second time it
// needs it: the end of a process that holds a watch waits for the kernel to let go of it (some
// ten milliseconds), which a program that looks at a file once should not pay.
class FilesMetOnce {
public:
    // Whether `file` was met before; notes it when not.
    bool MetBefore(const FileId& file)
    {
        if (std::find(m_files.begin(), m_files.end(), file) != m_files.end())
            return true;
        if (m_files.size() == kMostFiles)
            m_files.pop_front();
        m_files.push_back(file);
        return false;
    }

private:
    static constexpr std::size_t kMostFiles = 64;
    std::deque<FileId> m_files;
};

// Opens the process's queue, which then stays open, so that a test that counts its
// descriptors counts it before it starts.
void OpenChangeWatchForTesting();

}  // namespace winlite::dos
