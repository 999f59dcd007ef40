#include "dos/FolderNames.h"

#include "base/Ansi.h"
#include "base/UniqueFd.h"
#include "dos/ChangeWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry)
            return errno == 0 ? std::optional<Listing>(std::move(listing)) : std::nullopt;  // a part read is no listing
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            listing.Add(entry->d_name);
    }
}

// The entry found by reading the folder afresh, where a watch cannot be trusted.
std::optional<std::string> SearchAfresh(const std::string& folder, const std::string& ansiName, std::size_t& reads)
{
    ++reads;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    const auto listing = ReadListing(std::move(fd));
    return listing ? listing->Find(ansiName) : std::nullopt;
}

// The listings kept, each with the watch that keeps it current: those of the folders looked in
// more than once.
class KeptListings {
public:
    KeptListings()
        : m_keeper(ChangeWatch::Process().AddKeeper([this](const ChangeWatch::Change& change) { Apply(change); }))
    {
    }
    KeptListings(const KeptListings&) = delete;
    KeptListings& operator=(const KeptListings&) = delete;

    std::size_t Reads() const { return m_reads; }

    std::optional<std::string> Find(const std::string& folder, const std::string& ansiName)
    {
        ChangeWatch& watch = ChangeWatch::Process();
        if (!watch.Ready())
            return SearchAfresh(folder, ansiName, m_reads);
        watch.TakeNews();
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0)
            return std::nullopt;
        if (const auto kept = m_watchOf.find({info.st_dev, info.st_ino}); kept != m_watchOf.end()) {
            Kept& listing = m_byWatch.at(kept->second);
            listing.lastUse = ++m_uses;
            return listing.names.Find(ansiName);
        }
        if (!m_metOnce.MetBefore({info.st_dev, info.st_ino}))
            return SearchAfresh(folder, ansiName, m_reads);
        return ReadAndKeep(folder, ansiName);
    }

private:
    struct Kept {
        FileId id;
        Listing names;
        std::uint64_t lastUse = 0;
    };

    std::optional<std::string> ReadAndKeep(const std::string& folder, const std::string& ansiName)
    {
        UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat info {};
        if (!fd || fstat(fd.Get(), &info) != 0)
            return std::nullopt;
        if (!ChangeWatch::SeesEveryChange(fd.Get()))
            return SearchAfresh(folder, ansiName, m_reads);
        // The watch goes on the folder that is open, before its names are read, so that no
        // change made meanwhile is missed (one seen twice is harmless).
        ChangeWatch& watch = ChangeWatch::Process();
        const int id = watch.Add(fd.Get(), kWatchedChanges, m_keeper);
        if (id < 0)
            return SearchAfresh(folder, ansiName, m_reads);
        ++m_reads;
        auto names = ReadListing(std::move(fd));
        if (!names) {
            watch.Remove(id);
            return std::nullopt;
        }
        MakeRoom();
        const FileId file{info.st_dev, info.st_ino};
        m_byWatch[id] = Kept{file, std::move(*names), ++m_uses};
        m_watchOf[file] = id;
        watch.TakeNews();  // what changed while it was read
        const auto kept = m_byWatch.find(id);
        return kept == m_byWatch.end() ? SearchAfresh(folder, ansiName, m_reads) : kept->second.names.Find(ansiName);
    }

    void MakeRoom()
    {
        if (m_byWatch.size() < kMostListingsKept)
            return;
        const auto oldest = std::min_element(m_byWatch.begin(), m_byWatch.end(),
                                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        Forget(oldest->first);
    }

    void Forget(int id)
    {
        const auto kept = m_byWatch.find(id);
        if (kept == m_byWatch.end())
            return;
        ChangeWatch::Process().Remove(id);
        m_watchOf.erase(kept->second.id);
        m_byWatch.erase(kept);
    }

    void ForgetAll()
    {
        while (!m_byWatch.empty())
            Forget(m_byWatch.begin()->first);
    }

    void Apply(const ChangeWatch::Change& change)
    {
        if (change.mask & IN_Q_OVERFLOW) {
            ForgetAll();  // news were lost, or this is a new process
            return;
        }
        if (change.mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) {
            Forget(change.watch);  // deleted: a folder made in its place, the same inode even, is read anew
            return;
        }
        const auto kept = m_byWatch.find(change.watch);
        if (kept == m_byWatch.end() || change.name.empty())
            return;
        if (change.mask & (IN_CREATE | IN_MOVED_TO))
            kept->second.names.Add(change.name);
        else if (change.mask & (IN_DELETE | IN_MOVED_FROM))
            kept->second.names.Remove(change.name);
    }

    int m_keeper;
    std::size_t m_reads = 0;
    std::uint64_t m_uses = 0;
    std::unordered_map<int, Kept> m_byWatch;
    std::map<FileId, int> m_watchOf;
    FilesMetOnce m_metOnce;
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
