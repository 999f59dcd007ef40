#include "dos/Profile.h"

#include "base/UniqueFd.h"
#include "dos/ChangeWatch.h"
#include "dos/Drives.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace winlite::dos {
namespace {

constexpr std::size_t kMostProfilesKept = 8;
constexpr std::uint32_t kWatchedChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// What a file's status says of its content: another file, or one changed, has another stamp.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static Stamp Of(const struct stat& info) { return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim}; }
    bool operator==(const Stamp& other) const
    {
        const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return device == other.device && inode == other.inode && size == other.size && same(modified, other.modified)
            && same(changed, other.changed);
    }
};

// The rest of an open file from where it stands, or nothing when it cannot be read.
std::optional<std::string> ReadRest(int fd)
{
    std::string content;
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got > 0)
            content.append(block, static_cast<std::size_t>(got));
        else if (got == 0)
            return content;
        else if (errno != EINTR)
            return std::nullopt;
    }
}

// Profile files read more than once have their values kept from the second read on, each with a
// watch that tells of any change (a program reads its SETUP.INI once for each of its thousands
// of files). A kept file counts
// only while its status is also as it was when it was read.
class KeptProfiles {
public:
    KeptProfiles()
        : m_keeper(ChangeWatch::Process().AddKeeper([this](const ChangeWatch::Change& change) { Apply(change); }))
    {
    }
    KeptProfiles(const KeptProfiles&) = delete;
    KeptProfiles& operator=(const KeptProfiles&) = delete;

    // The value of `key` in `section` of the host file; nothing when the file cannot be read
    // or has no such value.
    std::optional<std::string> Find(const std::string& host, std::string_view section, std::string_view key)
    {
        ChangeWatch& watch = ChangeWatch::Process();
        bool watching = watch.Ready();
        if (watching) {
            watch.TakeNews();
            struct stat info {};
            if (stat(host.c_str(), &info) != 0)
                return std::nullopt;
            const auto kept = m_kept.find({info.st_dev, info.st_ino});
            if (kept != m_kept.end() && kept->second.stamp == Stamp::Of(info)) {
                kept->second.lastUse = ++m_uses;
                return Copied(kept->second.values->Find(section, key));
            }
            watching = m_metOnce.MetBefore({info.st_dev, info.st_ino});
        }
        return ReadAndFind(host, section, key, watching);
    }

    std::size_t Reads() const { return m_reads; }

private:
    struct Kept {
        int watch;
        Stamp stamp;
        std::unique_ptr<ProfileIndex> values;
        std::uint64_t lastUse = 0;
    };

    static std::optional<std::string> Copied(std::optional<std::string_view> value)
    {
        return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
    }

    std::optional<std::string> ReadAndFind(const std::string& host, std::string_view section, std::string_view key, bool watching)
    {
        ++m_reads;
        UniqueFd fd(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat before {};
        if (!fd || fstat(fd.Get(), &before) != 0)
            return std::nullopt;
        Forget({before.st_dev, before.st_ino});  // one kept of it is out of date; its watch is the same
        ChangeWatch& watch = ChangeWatch::Process();
        // The watch goes on before the content is read, so that no change made meanwhile is missed.
        const bool keepable = watching && S_ISREG(before.st_mode) && ChangeWatch::SeesEveryChange(fd.Get());
        const int id = keepable ? watch.Add(fd.Get(), kWatchedChanges, m_keeper) : -1;
        auto content = ReadRest(fd.Get());
        struct stat after {};
        if (!content || fstat(fd.Get(), &after) != 0 || id < 0 || !(Stamp::Of(before) == Stamp::Of(after))) {
            if (id >= 0)
                watch.Remove(id);
            return content ? Copied(FindProfileValue(*content, section, key)) : std::nullopt;
        }
        MakeRoom();
        const FileId file{after.st_dev, after.st_ino};
        m_kept[file] = Kept{id, Stamp::Of(after), std::make_unique<ProfileIndex>(std::move(*content)), ++m_uses};
        m_fileOf[id] = file;
        const auto value = Copied(m_kept[file].values->Find(section, key));
        watch.TakeNews();  // a change while it was read leaves nothing kept, but the value read stands as read
        return value;
    }

    void MakeRoom()
    {
        if (m_kept.size() < kMostProfilesKept)
            return;
        const auto oldest = std::min_element(m_kept.begin(), m_kept.end(),
                                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        Forget(oldest->first);
    }

    void Forget(const FileId& file)
    {
        const auto kept = m_kept.find(file);
        if (kept == m_kept.end())
            return;
        ChangeWatch::Process().Remove(kept->second.watch);
        m_fileOf.erase(kept->second.watch);
        m_kept.erase(kept);
    }

    void Apply(const ChangeWatch::Change& change)
    {
        if (change.mask & IN_Q_OVERFLOW) {
            while (!m_kept.empty())
                Forget(m_kept.begin()->first);
            return;
        }
        if (const auto file = m_fileOf.find(change.watch); file != m_fileOf.end())
            Forget(file->second);  // any news of a kept file is a change of it
    }

    int m_keeper;
    std::size_t m_reads = 0;
    std::uint64_t m_uses = 0;
    std::map<FileId, Kept> m_kept;
    std::unordered_map<int, FileId> m_fileOf;
    FilesMetOnce m_metOnce;
};

KeptProfiles& Profiles()
{
    static KeptProfiles profiles;
    return profiles;
}

// size must be at least 1, or size - 1 wraps around.
DWORD CopyCut(std::string_view text, char* buffer, DWORD size)
{
    const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied);
}

}  // namespace

}  // namespace winlite::dos

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    if (!section || !key) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string host = fileName ? winlite::dos::ToHostPath(fileName) : std::string();
    if (!host.empty()) {
        const auto value = winlite::dos::Profiles().Find(host, section, key);
        if (value && !value->empty())
            return winlite::dos::CopyCut(*value, buffer, size);
    }
    winlite::dos::CopyCut(defaultValue ? defaultValue : "", buffer, size);
    return 0;
}

std::size_t winlite::dos::ProfileReadsForTesting() { return Profiles().Reads(); }
