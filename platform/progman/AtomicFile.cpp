/*
 * Replaces a file by filling a temporary sibling and renaming it over the target, after creating
 * the folders on the way. The order matters: mode, content, optional fsync, close, rename, and
 * only then the folder's fsync. Reading goes through a stream into one string.
 */
#include "progman/AtomicFile.h"

#include "base/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace winlite::progman {
namespace {

bool WriteAll(int fd, std::string_view content)
{
    // write may take fewer bytes than offered, so the loop goes on with the rest; a call
    // interrupted by a signal is simply repeated.
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string ParentOf(const std::string& path)
{
    // "/a/b" gives "/a", "/a" gives "/" and "a" gives "."; "/" is its own parent, which ends the
    // recursion in MakeFolders.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool MakeFolders(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const std::string parent = ParentOf(path);
    if (parent != path && !MakeFolders(parent))
        return false;
    // EEXIST counts as success because another process may create the folder between the stat and
    // the mkdir.
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ReplaceFile(const std::string& path, std::string_view content, Durability durability)
{
    const std::string folder = ParentOf(path);
    if (!MakeFolders(folder))
        return false;
    // mkstemp fills in the six X's in place; staying in the target's folder keeps the rename
    // within one file system.
    std::string temporary = path + ".XXXXXX";
    UniqueFd file(mkstemp(temporary.data()));
    if (!file)
        return false;
    const bool onDisk = durability == Durability::OnDisk;
    const bool written =
        fchmod(file.Get(), 0644) == 0 && WriteAll(file.Get(), content) && (!onDisk || fsync(file.Get()) == 0);
    // Closed by hand: a write that fails only at the close is a failure too.
    const bool closed = close(file.Release()) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself is on disk once the folder is.
    if (!onDisk)
        return true;
    if (const UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir)
        fsync(dir.Get());
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& content)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    content = bytes.str();
    return !file.bad();
}

}  // namespace winlite::progman
