#include "automation/Connection.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace winlite::automation {

void Connection::Receive()
{
    // Reading stops while a line's worth of requests waits to be answered, so a client that
    // sends faster than the program answers is held back by the socket, not by our memory.
    char buffer[4096];
    while (!m_peerClosed && !m_failed && !m_closing && m_input.size() < kMaxLineLength) {
        ssize_t count = ::recv(m_fd.Get(), buffer, sizeof buffer, 0);
        if (count > 0) {
            m_input.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            m_peerClosed = true;
        } else if (errno != EINTR) {
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                m_failed = true;
            break;
        }
    }
    if (m_input.size() >= kMaxLineLength && m_input.find('\n') == std::string::npos) {
        SendLine("error request too long");
        m_input.clear();
        CloseAfterFlush();
    }
}

std::optional<std::string> Connection::NextLine()
{
    if (m_closing)
        return std::nullopt;
    auto end = m_input.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = m_input.substr(0, end);
    m_input.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void Connection::SendLine(std::string_view line)
{
    m_output.append(line);
    m_output += '\n';
    if (m_output.size() > kMaxPendingOutput)
        m_failed = true;
}

void Connection::Flush()
{
    while (!m_output.empty() && !m_failed) {
        // MSG_NOSIGNAL: a client that went away must not end the program with SIGPIPE.
        ssize_t count = ::send(m_fd.Get(), m_output.data(), m_output.size(), MSG_NOSIGNAL);
        if (count > 0) {
            m_output.erase(0, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                m_failed = true;
            return;
        }
    }
}

short Connection::WaitEvents() const
{
    if (m_failed)
        return 0;
    short events = 0;
    // As in Receive: nothing is read after the end, while closing, or with a full buffer.
    if (!m_peerClosed && !m_closing && m_input.size() < kMaxLineLength)
        events |= POLLIN;
    if (!m_output.empty())
        events |= POLLOUT;
    return events;
}

bool Connection::IsFinished() const
{
    if (m_failed)
        return true;
    if (m_closing)
        return m_output.empty();
    return m_peerClosed && m_output.empty() && m_input.find('\n') == std::string::npos && !m_waitingForIdle;
}

}  // namespace winlite::automation
