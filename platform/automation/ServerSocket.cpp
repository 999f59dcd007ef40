/*
 * Serves a Unix stream socket meant for one user's processes. Opening runs its checks in a fixed
 * order, address, folder, then path, and creates the socket only after they pass; the first step
 * that fails ends it. The inode noted at the end of opening is what removal later compares, so the
 * two calls belong together. Accepting checks each peer's user id as well, apart from the file
 * permissions.
 */
#include "automation/ServerSocket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace winlite::automation {
namespace {

// "/run/x/a.sock" gives "/run/x", "/a.sock" gives "/", and a bare "a.sock" gives ".", the current
// folder.
std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Reads errno, so call it straight after the failed call, before another call can overwrite the
// value.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// A socket folder must belong to the user and be writable by nobody else, or another user
// could put their own socket in its place.
bool CheckFolder(const std::string& folder, std::string& error)
{
    struct stat info {};
    // stat follows symbolic links, so a linked folder is judged by the owner and mode of its
    // target.
    if (::stat(folder.c_str(), &info) != 0) {
        error = SystemError("socket folder " + folder);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "socket folder " + folder + " is not a folder";
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        error = "socket folder " + folder + " is not the user's own";
        return false;
    }
    // Mode 0755 passes; 0775 and 0777 do not.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = "socket folder " + folder + " is writable by others";
        return false;
    }
    return true;
}

bool FillAddress(const std::string& path, sockaddr_un& address, std::string& error)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating zero: with a 108-byte sun_path, 107 characters
    // fit and 108 are refused.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        error = "socket path is empty or too long: " + path;
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A successful connect proves a live listener. The probe closes on return, so that server sees a
// client that leaves without a request.
bool SomebodyListens(const sockaddr_un& address)
{
    const UniqueFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return probe && ::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Clears the way for a new socket: nothing at the path, or a socket nobody serves.
bool ClearPath(const std::string& path, const sockaddr_un& address, std::string& error)
{
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link is refused below as not a socket, and
    // its target stays untouched.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        error = SystemError(path);
        return false;
    }
    if (!S_ISSOCK(info.st_mode)) {
        error = path + " exists and is not a socket";
        return false;
    }
    if (SomebodyListens(address)) {
        error = "another program serves " + path;
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        error = SystemError("cannot remove the stale socket " + path);
        return false;
    }
    return true;
}

bool BindPrivately(int fd, const std::string& path, const sockaddr_un& address, std::string& error)
{
    // The socket file is made with mode 0600 from the start; the program has one thread,
    // so the umask is restored before anything else can create a file.
    mode_t previous = ::umask(0177);
    // The umask 0177 turns 0777 into 0600. Restoring it leaves errno alone, so the message below
    // still reports bind's failure.
    int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(previous);
    if (bound != 0) {
        error = SystemError("cannot bind " + path);
        return false;
    }
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
        // The message is built before unlink, which could change errno.
        error = SystemError("cannot listen on " + path);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<ListeningSocket> OpenListeningSocket(const std::string& path, std::string& error)
{
    sockaddr_un address;
    if (!FillAddress(path, address, error) || !CheckFolder(FolderOf(path), error) ||
        !ClearPath(path, address, error))
        return std::nullopt;
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) {
        error = SystemError("cannot create a socket");
        return std::nullopt;
    }
    struct stat info {};
    if (!BindPrivately(fd.Get(), path, address, error) || ::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return ListeningSocket{std::move(fd), static_cast<unsigned long>(info.st_ino)};
}

// If another program has since put its own socket at the path, the inode differs and the file
// stays.
void RemoveListeningSocket(const std::string& path, unsigned long inode)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
        static_cast<unsigned long>(info.st_ino) == inode)
        ::unlink(path.c_str());
}

// A peer with another user id, or whose credentials cannot be read, is dropped when `fd` leaves
// scope, and the loop takes the next one. The loop ends only with an accepted peer or a failed
// accept4, so `listenFd` must be non-blocking for the call to return when nobody waits.
UniqueFd AcceptPeer(int listenFd)
{
    while (true) {
        UniqueFd fd(::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd)
            return fd;
        ucred peer {};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid())
            return fd;
    }
}

}  // namespace winlite::automation
