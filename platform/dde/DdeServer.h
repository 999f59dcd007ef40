#pragma once
// The server side of the DDE layer: a program that serves a service name for the user.
//
//     winlite::dde::ServiceError error;
//     auto service = winlite::dde::DdeService::Register("PROGMAN", error);
//     if (!service) { ... error.kind == ServiceError::Kind::AlreadyServed ... }
//     for (;;) {
//         auto accepted = service->Accept(std::nullopt, stopFd);   // a self-pipe, say
//         if (accepted.status != ServeStatus::Ready) break / continue;
//         DdeConversation& conversation = *accepted.conversation;
//         DdeExecute request;
//         while (conversation.Receive(request, deadline) == ServeStatus::Ready)
//             conversation.Acknowledge(Run(request.bytes), deadline);
//     }
//
// One conversation is one connection; a client sends one or more executes in it and waits for
// each acknowledgement. Only processes of the same user get through: others are closed
// before Accept answers. Every wait takes a deadline, so a slow or hostile client cannot
// hold the server up for longer than the server allows.

#include "base/UniqueFd.h"
#include "base/Wait.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::dde {

struct ServiceError {
    enum class Kind {
        None,
        AlreadyServed,  // another running program serves the name
        BadName,        // empty, too long, or not made of letters, digits, '_', '-' and '.'
        Failed,         // the runtime folder or the socket could not be set up
    };
    Kind kind = Kind::None;
    std::string message;  // for the user: what failed and why
};

enum class ServeStatus {
    Ready,        // done: a conversation accepted, a request received, an answer sent
    TimedOut,     // the deadline passed first
    Stopped,      // the stop file became readable
    Interrupted,  // a signal arrived (its handler ran)
    Closed,       // the client ended the conversation (between requests)
    Failed,       // a broken or malformed frame, or a system error: drop the conversation
};

// An execute as the client sent it.
struct DdeExecute {
    std::vector<char> bytes;  // exactly the bytes sent, a terminating zero byte included
    unsigned format = 0;      // the clipboard format, CF_TEXT (1) from our clients
};

class DdeConversation {
public:
    ~DdeConversation() = default;  // closes the connection
    DdeConversation(const DdeConversation&) = delete;
    DdeConversation& operator=(const DdeConversation&) = delete;

    // Waits for the client's next execute. The conversation's topic is known once the first
    // request has come. Any status but Ready ends the conversation (drop it).
    ServeStatus Receive(DdeExecute& request, std::optional<WaitClock::time_point> deadline);
    // Answers the execute last received: accepted (the client's transaction succeeds) or not.
    ServeStatus Acknowledge(bool accepted, std::optional<WaitClock::time_point> deadline);

    const std::string& Topic() const { return m_topic; }
    // The client's process, as the system tells it for the connection.
    int PeerPid() const { return m_peerPid; }
    int Fd() const { return m_fd.Get(); }

private:
    friend class DdeService;
    DdeConversation(UniqueFd fd, int stopFd, int peerPid);
    ServeStatus ReadFrame(unsigned& kind, unsigned& format, std::vector<char>& payload,
                          std::optional<WaitClock::time_point> deadline);

    UniqueFd m_fd;
    int m_stopFd = -1;
    int m_peerPid = 0;
    bool m_greeted = false;
    bool m_pending = false;  // an execute waits for its answer
    std::string m_topic;
};

struct Accepted {
    ServeStatus status = ServeStatus::Failed;
    std::unique_ptr<DdeConversation> conversation;  // set when status is Ready
};

class DdeService {
public:
    // The largest execute a conversation accepts; a longer one fails its conversation.
    static constexpr std::size_t kMaxExecuteBytes = 64 * 1024;

    // Serves `name` (case does not matter) at $XDG_RUNTIME_DIR/winlite/NAME, else at
    // /tmp/winlite-UID/NAME; the folder is made with mode 0700 and must be the user's own
    // and writable by nobody else. Null with the reason in `error` when it cannot serve;
    // ServiceError::Kind::AlreadyServed when another program serves the name.
    static std::unique_ptr<DdeService> Register(std::string_view name, ServiceError& error);

    ~DdeService();  // stops serving: the socket goes, the name is free again
    DdeService(const DdeService&) = delete;
    DdeService& operator=(const DdeService&) = delete;

    // Waits for the next client of the same user until `deadline` (none: for ever), or until
    // `stopFd` (when not -1) becomes readable, or a signal arrives. The conversation's own
    // waits end on the stop file too. A signal handler that writes to a pipe read by the
    // stop file ends the waits without a race; a flag alone may be set just before a wait.
    Accepted Accept(std::optional<WaitClock::time_point> deadline, int stopFd = -1);

    const std::string& Name() const { return m_name; }          // upper case
    const std::string& SocketPath() const { return m_socketPath; }
    int ListenFd() const { return m_listenFd.Get(); }  // readable when a client may be waiting

private:
    DdeService() = default;

    std::string m_name;
    std::string m_socketPath;
    UniqueFd m_lockFd;    // declared first, so closed last: the name is ours until the socket is gone
    UniqueFd m_listenFd;
    unsigned long m_socketInode = 0;
};

}  // namespace winlite::dde
