/*
 * Deletes and moves files named by DOS paths, answering TRUE or FALSE. Paths are first resolved to
 * host paths, an empty result fails, and the fault hook is asked before the disk is touched.
 */
#include "dos/FileServices.h"

#include "dos/Drives.h"
#include "dos/FileFaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

using winlite::dos::FileOperation;

std::string ParentFolder(const std::string& hostPath)
{
    const auto slash = hostPath.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : hostPath.substr(0, slash);
}

// A rename changes the folder's entries, so the folder itself is synced to bring it to disk. This
// is best effort: failures are not reported.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors mean that the no-replace rename is unsupported; others, such as EEXIST
    // for a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: link and unlink do the same.
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

}  // namespace

BOOL DeleteFileA(const char* dosPath)
{
    const std::string host = winlite::dos::ToHostPath(dosPath);
    if (host.empty() || winlite::dos::InjectedFileFault(FileOperation::remove, host) != 0)
        return FALSE;
    // unlink does not remove folders, so a folder's path gives FALSE.
    return unlink(host.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileA(const char* existingDosPath, const char* newDosPath) { return MoveFileExA(existingDosPath, newDosPath, 0); }

BOOL MoveFileExA(const char* existingDosPath, const char* newDosPath, DWORD flags)
{
    const std::string from = winlite::dos::ToHostPath(existingDosPath);
    const std::string to = winlite::dos::ToHostPath(newDosPath);
    // The hook sees the new path, not the old one.
    if (from.empty() || to.empty() || winlite::dos::InjectedFileFault(FileOperation::rename, to) != 0)
        return FALSE;
    const bool moved = (flags & MOVEFILE_REPLACE_EXISTING) ? std::rename(from.c_str(), to.c_str()) == 0 : RenameWithoutReplacing(from, to);
    if (!moved)
        return FALSE;
    if (flags & MOVEFILE_WRITE_THROUGH)
        SyncFolder(ParentFolder(to));
    return TRUE;
}
