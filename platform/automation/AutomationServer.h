#pragma once
// The automation server: a private Unix socket on which tests and tools drive the program
// through its own input path. It is off unless WINLITE_AUTOMATION names a socket path.
//
// The server never blocks and never runs on its own: every message loop of the layer calls
// Poll() whenever it has nothing left to do, and sleeps on the server's files (Files()) so
// that a request wakes it. An `idle` request waits (without holding up the loop) until the
// target says the program is idle.

#include "automation/AutomationTarget.h"
#include "base/UniqueFd.h"

#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace winlite::automation {

class Connection;

class AutomationServer {
public:
    // The environment variable that names the socket path.
    static constexpr const char* kEnvironmentVariable = "WINLITE_AUTOMATION";
    // How often a program that cannot sleep on Files() should call Poll(), in milliseconds.
    static constexpr int kPollIntervalMs = 10;

    // Serves at the path WINLITE_AUTOMATION names. Answers nullptr when the variable is unset
    // or empty, and when the socket cannot be served (the reason goes to stderr).
    static std::unique_ptr<AutomationServer> FromEnvironment(AutomationTarget& target);

    // Serves at `socketPath`. The socket's folder must be a folder of the user's own that
    // nobody else may write to; a stale socket left at the path is replaced, anything else
    // there is left alone. Answers nullptr with the reason in `error` when it cannot serve.
    static std::unique_ptr<AutomationServer> Listen(const std::string& socketPath,
                                                    AutomationTarget& target, std::string& error);

    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;
    // Closes every connection and removes the socket.
    ~AutomationServer();

    // Accepts connections, reads requests and answers them. A call made while Poll() runs
    // (from a loop nested in a request) returns at once.
    void Poll();
    // Adds the files whose readiness gives Poll() something to do: the listening socket and
    // each connection that waits for a request or for room to write its answers.
    void CollectFiles(std::vector<pollfd>& files) const;

    const std::string& SocketPath() const { return m_socketPath; }
    std::size_t ConnectionCount() const { return m_connections.size(); }

private:
    AutomationServer(std::string socketPath, UniqueFd listenFd, AutomationTarget& target);
    void AcceptConnections();

    std::string m_socketPath;
    UniqueFd m_listenFd;
    unsigned long m_socketInode = 0;  // so that the destructor removes only our own socket
    AutomationTarget& m_target;
    std::vector<std::unique_ptr<Connection>> m_connections;
    bool m_polling = false;
};

}  // namespace winlite::automation
