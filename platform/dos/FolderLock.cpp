/*
 * Holds an exclusive flock on a folder from constructor to destructor; a failed step leaves m_fd
 * at -1, which stands for unlocked.
 */
#include "dos/FolderLock.h"

#include "dos/Drives.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace winlite::dos {

FolderLock::FolderLock(const char* dosFolder)
{
    const std::string host = ToHostPath(dosFolder);
    if (host.empty())
        return;
    const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    int result = 0;
    // A signal can interrupt the wait, so EINTR asks again.
    while ((result = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        close(fd);
        return;
    }
    m_fd = fd;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        close(m_fd);  // releases the lock
}

}  // namespace winlite::dos
