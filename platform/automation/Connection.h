#pragma once
// One client of the automation server: a non-blocking stream socket with the bytes read but
// not yet taken as lines, and the answer bytes not yet written.

#include "base/UniqueFd.h"

#include <optional>
#include <string>
#include <string_view>

namespace winlite::automation {

class Connection {
public:
    // A request line longer than this ends the connection.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;
    // A client that stops reading loses its connection once this much waits to be written.
    static constexpr std::size_t kMaxPendingOutput = 4 * 1024 * 1024;

    explicit Connection(UniqueFd fd) : m_fd(std::move(fd)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Reads what has arrived. Notes the peer's end of input or a failure.
    void Receive();
    // The next complete request line, without its line end ("\n" or "\r\n").
    std::optional<std::string> NextLine();
    void SendLine(std::string_view line);
    // Writes what the socket takes now.
    void Flush();

    // The events (POLLIN, POLLOUT) for which the connection has something to do; 0 when
    // only the program can move it on (an `idle` request, a full input buffer).
    short WaitEvents() const;
    int Fd() const { return m_fd.Get(); }

    // Ends the connection once the answers written so far are out.
    void CloseAfterFlush() { m_closing = true; }
    bool IsClosing() const { return m_closing; }
    bool PeerHasClosed() const { return m_peerClosed; }
    // True when nothing more will happen on it: it failed, or it is closing with nothing
    // left to write, or the peer went away with nothing left to read.
    bool IsFinished() const;

    // An `idle` request waits on the connection, holding back the requests after it.
    void SetWaitingForIdle(bool waiting) { m_waitingForIdle = waiting; }
    bool IsWaitingForIdle() const { return m_waitingForIdle; }

private:
    UniqueFd m_fd;
    std::string m_input;
    std::string m_output;
    bool m_peerClosed = false;
    bool m_failed = false;
    bool m_closing = false;
    bool m_waitingForIdle = false;
};

}  // namespace winlite::automation
