#pragma once
// progman's DDE server: the service "PROGMAN", one conversation at a time.

#include "progman/ProgramManager.h"

#include <chrono>

namespace winlite::progman {

struct ServerOptions {
    // The longest a conversation may last, from its connection to its last answer; a client
    // that is slower is dropped, so no client holds the others up for longer.
    std::chrono::milliseconds conversationTime{5000};
};

// Serves "PROGMAN" until SIGTERM, SIGINT or SIGHUP (then it writes its menus and its state
// file before it answers) and answers the program's exit status: 0 after a signal, 1 when the service cannot be served (another progman serves it, say), with the
// reason on stderr. The manager's state is loaded once the name is ours.
int RunServer(ProgramManager& manager, const ServerOptions& options);

}  // namespace winlite::progman
