/*
 * Passes the kernel's inotify events to the keepers that asked for them. Add ties a watch number
 * to a keeper's number, and TakeNews drains the queue and looks up each event's keeper by that
 * tie. Ready comes first in both, since it replaces the queue after a fork. News that fit no
 * single watch go to all keepers, which must then drop what they keep.
 */
#include "dos/ChangeWatch.h"

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace winlite::dos {

ChangeWatch& ChangeWatch::Process()
{
    static ChangeWatch watch;
    return watch;
}

bool ChangeWatch::Ready()
{
    const pid_t pid = getpid();
    // The owner starts as 0, which no process here has as its id, so the first call opens the
    // queue too. Owner, queue and table are renewed before the keepers are told, so a keeper may
    // call Add from its callback. A failed open is not tried again in the same process.
    if (m_owner != pid) {
        m_owner = pid;
        m_queue.Reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));  // a parent's copy is closed, not read
        m_keeperOf.clear();
        TellAll({-1, IN_Q_OVERFLOW, {}});
    }
    return m_queue.IsValid();
}

int ChangeWatch::Add(int fd, std::uint32_t mask, int keeper)
{
    if (!Ready())
        return -1;
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    const int watch = inotify_add_watch(m_queue.Get(), opened.c_str(), mask);
    // A second Add for the same file gets the same number, and its mask and keeper replace the
    // earlier ones.
    if (watch >= 0)
        m_keeperOf[watch] = keeper;
    return watch;
}

void ChangeWatch::Remove(int watch)
{
    // With the entry gone, events still queued for this watch, the closing IN_IGNORED among them,
    // find no keeper in TakeNews and are dropped.
    if (m_queue.IsValid() && m_keeperOf.erase(watch) > 0)
        inotify_rm_watch(m_queue.Get(), watch);
}

int ChangeWatch::AddKeeper(Keeper keeper)
{
    m_keepers.push_back(std::move(keeper));
    // The number is an index, so keepers must never be erased or reordered.
    return static_cast<int>(m_keepers.size()) - 1;
}

void ChangeWatch::TellAll(const Change& change)
{
    for (const Keeper& keeper : m_keepers)
        keeper(change);
}

void ChangeWatch::TakeNews()
{
    if (!Ready())
        return;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = read(m_queue.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0 && errno != EAGAIN)
                TellAll({-1, IN_Q_OVERFLOW, {}});  // the queue cannot be read: nothing kept can be trusted
            return;
        }
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            // The kernel pads names with zero bytes and counts them in len: "a.txt" with len 16
            // becomes 5 characters.
            const Change change{event.wd, event.mask, std::string(name, strnlen(name, event.len))};
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (change.watch < 0) {
                TellAll(change);
                continue;
            }
            const auto keeper = m_keeperOf.find(change.watch);
            if (keeper == m_keeperOf.end())
                continue;  // a watch removed since
            // Copied because the erase below invalidates the iterator, and the keeper may change
            // the table too.
            const int which = keeper->second;
            if (change.mask & IN_IGNORED)
                m_keeperOf.erase(keeper);  // the kernel removed it
            m_keepers[static_cast<std::size_t>(which)](change);
        }
    }
}

bool ChangeWatch::SeesEveryChange(int fd)
{
    struct statfs info {};
    if (fstatfs(fd, &info) != 0)
        return false;
    constexpr std::array<unsigned long, 8> kLocal = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC,
                                                     F2FS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC, MSDOS_SUPER_MAGIC,
                                                     0x2011BAB0 /* exFAT */};
    return std::find(kLocal.begin(), kLocal.end(), static_cast<unsigned long>(info.f_type)) != kLocal.end();
}

void OpenChangeWatchForTesting() { ChangeWatch::Process().Ready(); }

}  // namespace winlite::dos
