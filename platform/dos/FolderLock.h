#pragma once
// An advisory lock on a folder, held for the life of the object: a program that locks the same
// folder meanwhile waits until it is released. Programs that save files into a shared folder
// use it so that two saves never run at once.

#include <string>

namespace winlite::dos {

class FolderLock {
public:
    // Waits until the folder of this DOS path (ending in a backslash) is locked. A folder that
    // cannot be opened or locked (a file system without locks) leaves the object unlocked.
    explicit FolderLock(const char* dosFolder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsLocked() const noexcept { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace winlite::dos
