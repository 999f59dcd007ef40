/*
 * Connects to a Unix socket and exchanges text lines over it. Connect hands the connected
 * descriptor to a new client; Ask then sends a whole request and collects what ReadLine gives
 * until a status line ends the answer. Bytes received beyond one line stay in m_pending for the
 * next ReadLine, so a request should be asked only after the answer to the one before it has been
 * read. Failures come back as nullopt with the reason in `error`.
 */
#include "automation/AutomationClient.h"

#include "automation/Protocol.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace winlite::automation {

std::optional<AutomationClient> AutomationClient::Connect(const std::string& socketPath, std::string& error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The size test is >= because the terminating zero needs a place too: with the 108 bytes Linux
    // gives sun_path, 107 characters is the longest path.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
        error = "socket path is empty or too long";
        return std::nullopt;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd || ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = socketPath + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return AutomationClient(std::move(fd));
}

std::optional<AutomationClient::Reply> AutomationClient::Ask(const std::string& request,
                                                             std::chrono::milliseconds timeout, std::string& error)
{
    std::string line = request + '\n';
    // One send may take only part of the line, so the rest is sent from where it stopped.
    // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE.
    for (std::size_t sent = 0; sent < line.size();) {
        ssize_t count = ::send(m_fd.Get(), line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            error = std::string("cannot send: ") + std::strerror(errno);
            return std::nullopt;
        }
        sent += static_cast<std::size_t>(count);
    }
    // Set once, after sending, so the time-out covers the whole answer and not each line of it.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    Reply reply;
    while (auto answer = ReadLine(deadline, error)) {
        if (*answer == kOkLine || answer->starts_with(kErrorPrefix)) {
            reply.status = *answer;
            return reply;
        }
        reply.lines.push_back(std::move(*answer));
    }
    return std::nullopt;
}

std::optional<std::string> AutomationClient::ReadLine(std::chrono::steady_clock::time_point deadline,
                                                      std::string& error)
{
    while (true) {
        // Lines already received are handed out before the clock is looked at, even past the
        // deadline.
        auto end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Leaving here at zero or below also keeps a negative time from poll, which would wait
        // without end.
        if (left.count() <= 0) {
            error = "no answer in time";
            return std::nullopt;
        }
        pollfd waiting{m_fd.Get(), POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            error = std::string("poll: ") + std::strerror(errno);
            return std::nullopt;
        }
        // Nothing is ready after a time-out or an interrupting signal; the next turn checks the
        // deadline again.
        if (waiting.revents == 0)
            continue;
        char buffer[4096];
        ssize_t count = ::recv(m_fd.Get(), buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            error = count == 0 ? "the program closed the connection" : std::strerror(errno);
            return std::nullopt;
        }
        // A read can bring half a line or several: "a\nok\n" gives "a" now and leaves "ok" for the
        // next call.
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace winlite::automation
