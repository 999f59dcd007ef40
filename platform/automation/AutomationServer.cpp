/*
 * Answers line requests on a Unix socket from inside the program's message loop. Listen opens the
 * socket and wraps it in a server; each Poll then takes in new peers and, for each connection,
 * reads, answers and writes before finished connections are dropped. CollectFiles gives the loop
 * the descriptors to sleep on between polls. Requests act on an AutomationTarget held by
 * reference, which must outlive the server.
 */
#include "automation/AutomationServer.h"

#include "automation/Connection.h"
#include "automation/Protocol.h"
#include "automation/Requests.h"
#include "automation/ServerSocket.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace winlite::automation {
namespace {

// Marks a Poll() in progress, so that a loop nested in a request does not poll again.
class PollGuard {
public:
    explicit PollGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    PollGuard(const PollGuard&) = delete;
    PollGuard& operator=(const PollGuard&) = delete;
    // Clearing the flag in the destructor covers an exception leaving Poll too; a flag left set
    // would turn every later Poll away.
    ~PollGuard() { m_flag = false; }

private:
    bool& m_flag;
};

// Answers the requests that have arrived on one connection, in order, until one has to wait.
void ServeRequests(Connection& connection, AutomationTarget& target)
{
    while (!connection.IsClosing()) {
        // While a connection waits for idle, its later requests stay unread in its buffer, which
        // keeps the answers in order. Returning lets the other connections be served meanwhile.
        if (connection.IsWaitingForIdle()) {
            if (!target.IsIdle())
                return;
            connection.SetWaitingForIdle(false);
            connection.SendLine(kOkLine);
        }
        auto line = connection.NextLine();
        if (!line)
            return;
        ParsedRequest parsed = ParseRequest(*line);
        if (!parsed.request) {
            connection.SendLine(std::string(kErrorPrefix) + parsed.error);
            continue;
        }
        switch (parsed.request->kind) {
        case Request::Kind::Idle:
            // This only leaves the switch. The next turn of the loop tests IsIdle at once, so a
            // program that is already idle answers within the same Poll.
            connection.SetWaitingForIdle(true);
            break;
        case Request::Kind::Quit:
            connection.SendLine(kOkLine);
            // The "ok" is queued first and the connection closes once it is written. Requests sent
            // after this one are not answered.
            connection.CloseAfterFlush();
            break;
        default: {
            Answer answer = Execute(*parsed.request, target);
            for (const auto& answerLine : answer.lines)
                connection.SendLine(answerLine);
            connection.SendLine(StatusLine(answer));
        }
        }
    }
}

}  // namespace

std::unique_ptr<AutomationServer> AutomationServer::FromEnvironment(AutomationTarget& target)
{
    const char* path = std::getenv(kEnvironmentVariable);
    if (path == nullptr || *path == '\0')
        return nullptr;
    std::string error;
    auto server = Listen(path, target, error);
    if (!server)
        std::fprintf(stderr, "winlite: automation is off: %s\n", error.c_str());
    return server;
}

std::unique_ptr<AutomationServer> AutomationServer::Listen(const std::string& socketPath, AutomationTarget& target,
                                                           std::string& error)
{
    auto socket = OpenListeningSocket(socketPath, error);
    if (!socket)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AutomationServer> server(new AutomationServer(socketPath, std::move(socket->fd), target));
    server->m_socketInode = socket->inode;
    return server;
}

AutomationServer::AutomationServer(std::string socketPath, UniqueFd listenFd, AutomationTarget& target)
    : m_socketPath(std::move(socketPath)), m_listenFd(std::move(listenFd)), m_target(target)
{
}

AutomationServer::~AutomationServer()
{
    m_connections.clear();
    m_listenFd.Reset();
    RemoveListeningSocket(m_socketPath, m_socketInode);
}

void AutomationServer::Poll()
{
    // A nested call could add or erase connections while the loop below walks the same vector.
    if (m_polling)
        return;
    PollGuard guard(m_polling);
    AcceptConnections();
    for (auto& connection : m_connections) {
        connection->Receive();
        ServeRequests(*connection, m_target);
        connection->Flush();
    }
    // Erasing waits until the loop is over, as it would invalidate the loop's iterators.
    std::erase_if(m_connections, [](const auto& connection) { return connection->IsFinished(); });
}

void AutomationServer::CollectFiles(std::vector<pollfd>& files) const
{
    files.push_back(pollfd{m_listenFd.Get(), POLLIN, 0});
    for (const auto& connection : m_connections) {
        // A connection with no events is left out altogether, because poll reports a hang-up even
        // when nothing was asked for and would keep waking the loop.
        if (const short events = connection->WaitEvents(); events != 0)
            files.push_back(pollfd{connection->Fd(), events, 0});
    }
}

void AutomationServer::AcceptConnections()
{
    // Accepts until no peer is left, so several that arrived together are served in one Poll.
    for (UniqueFd fd = AcceptPeer(m_listenFd.Get()); fd; fd = AcceptPeer(m_listenFd.Get()))
        m_connections.push_back(std::make_unique<Connection>(std::move(fd)));
}

}  // namespace winlite::automation
