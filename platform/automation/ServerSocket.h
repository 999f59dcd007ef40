#pragma once
// The listening socket of the automation server: checks that its folder is private to the
// user, replaces a stale socket, binds with mode 0600, and accepts only the user's own peers.

#include "base/UniqueFd.h"

#include <optional>
#include <string>

namespace winlite::automation {

struct ListeningSocket {
    UniqueFd fd;
    unsigned long inode = 0;
};

// Answers nullopt with the reason in `error` when the socket cannot be served at `path`.
std::optional<ListeningSocket> OpenListeningSocket(const std::string& path, std::string& error);

// Removes the socket at `path` if it is still the one with `inode`.
void RemoveListeningSocket(const std::string& path, unsigned long inode);

// The next waiting connection from a process of the same user, non-blocking; an empty
// descriptor when none waits. Connections of other users are closed at once.
UniqueFd AcceptPeer(int listenFd);

}  // namespace winlite::automation
