#include "dos/FolderNames.h"

#include "base/Ansi.h"
#include "base/UniqueFd.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace winlite::dos {
namespace {

constexpr std::size_t kMostListingsKept = 64;
constexpr std::uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

// The form under which names equal by the ANSI case rule are one.
std::string CaseKey(std::string_view ansi)
{
    std::string key(ansi);
    for (char& ch : key)
        ch = AnsiUpperChar(ch);
    return key;
}

// The host names of one folder by their case key; names that differ only in case, which the
// host allows, are kept in the order they were met.
class Listing {
public:
    void Add(const std::string& hostName)
    {
        const auto ansi = Utf8ToAnsi(hostName);
        if (!ansi)
            return;
        auto& names = m_names[CaseKey(*ansi)];
        if (std::find(names.begin(), names.end(), hostName) == names.end())
            names.push_back(hostName);
    }

    void Remove(const std::string& hostName)
    {
        const auto ansi = Utf8ToAnsi(hostName);
        if (!ansi)
            return;
        const auto found = m_names.find(CaseKey(*ansi));
        if (found == m_names.end())
            return;
        std::erase(found->second, hostName);
        if (found->second.empty())
            m_names.erase(found);
    }

    std::optional<std::string> Find(const std::string& ansiName) const
    {
        const auto found = m_names.find(CaseKey(ansiName));
        if (found == m_names.end())
            return std::nullopt;
        return found->second.front();
    }

private:
    std::unordered_map<std::string, std::vector<std::string>> m_names;
};

// Every name of an open folder, read from its start; nothing when it cannot be read.
std::optional<Listing> ReadListing(UniqueFd folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(folder.Get()), closedir);
    if (!dir)
        return std::nullopt;
    folder.Release();  // the DIR has it now
    Listing listing;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            listing.Add(entry->d_name);
    }
    return listing;
}

// The entry found by reading the folder afresh: what every search did before listings were kept,
// and what it still does where a watch cannot be trusted.
std::optional<std::string> SearchAfresh(const std::string& folder, const std::string& ansiName, std::size_t& reads)
{
    ++reads;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    const auto listing = ReadListing(std::move(fd));
    return listing ? listing->Find(ansiName) : std::nullopt;
}

// Whether the kernel itself sees every change of the folder's file system, so that a watch
// misses none: not so for network and user-space file systems, changed elsewhere.
bool WatchSeesEveryChange(int folderFd)
{
    struct statfs info {};
    if (fstatfs(folderFd, &info) != 0)
        return false;
    constexpr std::array<unsigned long, 8> kLocal = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC,
                                                     F2FS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC, MSDOS_SUPER_MAGIC,
                                                     0x2011BAB0 /* exFAT */};
    return std::find(kLocal.begin(), kLocal.end(), static_cast<unsigned long>(info.f_type)) != kLocal.end();
}

using FileId = std::pair<dev_t, ino_t>;

// The listings kept, each with the watch that keeps it current. One per process: a child made
// by fork without exec shares the parent's watch queue, so it starts one of its own instead
// of taking the parent's events.
class KeptListings {
public:
    std::size_t Reads() const { return m_reads; }

    std::optional<std::string> Find(const std::string& folder, const std::string& ansiName)
    {
        if (!Ready())
            return SearchAfresh(folder, ansiName, m_reads);
        TakeEvents();
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0)
            return std::nullopt;
        if (const auto kept = m_watchOf.find({info.st_dev, info.st_ino}); kept != m_watchOf.end()) {
            Kept& listing = m_byWatch.at(kept->second);
            listing.lastUse = ++m_uses;
            return listing.names.Find(ansiName);
        }
        return ReadAndKeep(folder, ansiName);
    }

private:
    struct Kept {
        FileId id;
        Listing names;
        std::uint64_t lastUse = 0;
    };

    bool Ready()
    {
        const pid_t pid = getpid();
        if (m_owner != pid) {
            m_byWatch.clear();
            m_watchOf.clear();
            m_events.Reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
            m_owner = pid;
        }
        return m_events.IsValid();
    }

    std::optional<std::string> ReadAndKeep(const std::string& folder, const std::string& ansiName)
    {
        UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat info {};
        if (!fd || fstat(fd.Get(), &info) != 0)
            return std::nullopt;
        if (!WatchSeesEveryChange(fd.Get()))
            return SearchAfresh(folder, ansiName, m_reads);
        // The watch goes on the folder that is open, before its names are read, so that no
        // change made meanwhile is missed (one seen twice is harmless).
        const std::string opened = "/proc/self/fd/" + std::to_string(fd.Get());
        const int watch = inotify_add_watch(m_events.Get(), opened.c_str(), kWatchedChanges);
        if (watch < 0)
            return SearchAfresh(folder, ansiName, m_reads);
        ++m_reads;
        auto names = ReadListing(std::move(fd));
        if (!names) {
            inotify_rm_watch(m_events.Get(), watch);
            return std::nullopt;
        }
        MakeRoom();
        const FileId id{info.st_dev, info.st_ino};
        m_byWatch[watch] = Kept{id, std::move(*names), ++m_uses};
        m_watchOf[id] = watch;
        TakeEvents();  // what changed while it was read
        const auto kept = m_byWatch.find(watch);
        return kept == m_byWatch.end() ? SearchAfresh(folder, ansiName, m_reads) : kept->second.names.Find(ansiName);
    }

    void MakeRoom()
    {
        if (m_byWatch.size() < kMostListingsKept)
            return;
        const auto oldest = std::min_element(m_byWatch.begin(), m_byWatch.end(),
                                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        inotify_rm_watch(m_events.Get(), oldest->first);
        Forget(oldest->first);
    }

    void Forget(int watch)
    {
        const auto kept = m_byWatch.find(watch);
        if (kept == m_byWatch.end())
            return;
        m_watchOf.erase(kept->second.id);
        m_byWatch.erase(kept);
    }

    void ForgetAll()
    {
        for (const auto& [watch, kept] : m_byWatch)
            inotify_rm_watch(m_events.Get(), watch);
        m_byWatch.clear();
        m_watchOf.clear();
    }

    // Brings every listing up to date with the changes queued since the last call.
    void TakeEvents()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = read(m_events.Get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                if (got < 0 && errno != EAGAIN)
                    ForgetAll();  // the queue cannot be read: no listing can be trusted
                return;
            }
            for (ssize_t at = 0; at < got;) {
                inotify_event event;
                std::memcpy(&event, buffer + at, sizeof event);
                Apply(event, std::string(buffer + at + sizeof event, strnlen(buffer + at + sizeof event, event.len)));
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
    }

    void Apply(const inotify_event& event, const std::string& name)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            ForgetAll();  // changes were lost
            return;
        }
        if (event.mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) {
            Forget(event.wd);  // deleted: a folder made in its place, the same inode even, is read anew
            return;
        }
        const auto kept = m_byWatch.find(event.wd);
        if (kept == m_byWatch.end() || name.empty())
            return;
        if (event.mask & (IN_CREATE | IN_MOVED_TO))
            kept->second.names.Add(name);
        else if (event.mask & (IN_DELETE | IN_MOVED_FROM))
            kept->second.names.Remove(name);
    }

    std::size_t m_reads = 0;
    pid_t m_owner = 0;
    UniqueFd m_events;
    std::uint64_t m_uses = 0;
    std::unordered_map<int, Kept> m_byWatch;
    std::map<FileId, int> m_watchOf;
};

KeptListings& Listings()
{
    static KeptListings listings;
    return listings;
}

}  // namespace

std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& ansiName)
{
    return Listings().Find(folder, ansiName);
}

std::size_t FolderReadsForTesting() { return Listings().Reads(); }

}  // namespace winlite::dos
