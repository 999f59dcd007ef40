/*
 * Claims a service name with a file lock, listens on a Unix socket under that name and turns
 * accepted connections into conversations of framed requests and answers. Register builds the
 * service, Accept hands out conversations, and a conversation then alternates Receive and
 * Acknowledge. Their waits share one poll helper, so a deadline, a stop file or a signal ends them
 * in the same way and comes back as a ServeStatus.
 */
#include "dde/DdeServer.h"

#include "dde/Frame.h"
#include "dde/ServiceFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace winlite::dde {
namespace {

using Deadline = std::optional<WaitClock::time_point>;

ServeStatus ToServeStatus(IoStatus status)
{
    switch (status) {
    case IoStatus::Done: return ServeStatus::Ready;
    case IoStatus::TimedOut: return ServeStatus::TimedOut;
    case IoStatus::Closed: return ServeStatus::Closed;
    case IoStatus::Stopped: return ServeStatus::Stopped;
    case IoStatus::Interrupted: return ServeStatus::Interrupted;
    case IoStatus::Failed: break;
    }
    return ServeStatus::Failed;
}

int TimeoutUntil(Deadline deadline)
{
    if (!deadline)
        return -1;
    // Rounded up, so that 0.4 ms left becomes 1 ms and not a zero timeout that would spin until
    // the deadline. A deadline already past gives 0, a mere look at the files, and the upper bound
    // keeps the value inside an int.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - WaitClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// One wait of the server: the file, an optional stop file, a deadline; a signal ends it.
IoStatus ServerWait(int fd, short events, Deadline deadline, int stopFd = -1)
{
    pollfd files[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    const int timeout = TimeoutUntil(deadline);
    const int ready = ::poll(files, stopFd >= 0 ? 2 : 1, timeout);
    if (ready < 0)
        return errno == EINTR ? IoStatus::Interrupted : IoStatus::Failed;
    if (ready == 0)
        return IoStatus::TimedOut;
    // The stop file is looked at first, so a stop wins even when the socket is ready as well.
    if (stopFd >= 0 && files[1].revents != 0)
        return IoStatus::Stopped;
    // A hang-up or an error on the socket still counts as Done: the caller's next call on it finds
    // out what happened. Only a descriptor that is not open fails here.
    return (files[0].revents & POLLNVAL) ? IoStatus::Failed : IoStatus::Done;
}

FileWait WaitUntil(Deadline deadline, int stopFd)
{
    // The deadline is a point in time, not a span, so all waits made through one FileWait share
    // it: a client that sends single bytes gains no extra time.
    return [deadline, stopFd](int fd, short events) { return ServerWait(fd, events, deadline, stopFd); };
}

ServiceError Fail(ServiceError::Kind kind, std::string message)
{
    return ServiceError{kind, std::move(message)};
}

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too, as the copy below includes it: with the 108 bytes of
    // sun_path on Linux, 107 characters pass and 108 do not.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The socket listens under a temporary name and is renamed into place, so a client that
// sees the name appear can connect at once.
UniqueFd ListenAt(const std::string& path, const std::string& temporaryPath, std::string& error)
{
    sockaddr_un address;
    if (!FillAddress(temporaryPath, address)) {
        error = "the socket path is too long: " + temporaryPath;
        return {};
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) {
        error = SystemError("cannot make a socket");
        return {};
    }
    ::unlink(temporaryPath.c_str());
    // Mode 0600 from the start; the umask is put back before anything else can make a file.
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(previous);
    // The rename also replaces a socket file that a dead server left at the final path, so that
    // path needs no unlink of its own.
    if (bound != 0 || ::listen(fd.Get(), 16) != 0 || ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        // The message is made before the unlink, which could change errno.
        error = SystemError("cannot listen on " + path);
        ::unlink(temporaryPath.c_str());
        return {};
    }
    return fd;
}

}  // namespace

DdeConversation::DdeConversation(UniqueFd fd, int stopFd, int peerPid)
    : m_fd(std::move(fd)), m_stopFd(stopFd), m_peerPid(peerPid)
{
}

ServeStatus DdeConversation::ReadFrame(unsigned& kind, unsigned& format, std::vector<char>& payload, Deadline deadline)
{
    const FileWait wait = WaitUntil(deadline, m_stopFd);
    FrameHeaderBytes bytes;
    if (const IoStatus status = ReadExactly(m_fd.Get(), bytes.data(), bytes.size(), wait); status != IoStatus::Done)
        return ToServeStatus(status);
    const std::optional<FrameHeader> header = DecodeFrameHeader(bytes);
    // The length is checked before the buffer is sized by it, so a header alone cannot make the
    // server allocate more than 65536 bytes. A payload of exactly that size still passes.
    if (!header || header->length > DdeService::kMaxExecuteBytes)
        return ServeStatus::Failed;
    kind = static_cast<unsigned>(header->kind);
    format = header->format;
    payload.resize(header->length);
    const IoStatus status = ReadExactly(m_fd.Get(), payload.data(), payload.size(), wait);
    // The peer ending inside a frame is a broken frame, not the end of the conversation.
    return status == IoStatus::Closed ? ServeStatus::Failed : ToServeStatus(status);
}

ServeStatus DdeConversation::Receive(DdeExecute& request, Deadline deadline)
{
    // An execute still unanswered is given up here, so Acknowledge can only answer the request
    // that this call brings.
    m_pending = false;
    // The first call normally goes round twice, once for the Connect frame and once for the
    // Execute; later calls go round once. The request is written only when the answer is Ready.
    for (;;) {
        unsigned kind = 0;
        unsigned format = 0;
        std::vector<char> payload;
        if (const ServeStatus status = ReadFrame(kind, format, payload, deadline); status != ServeStatus::Ready)
            return status;
        if (!m_greeted) {
            // The first frame names the topic; nothing else may come first, nor come again.
            if (kind != static_cast<unsigned>(FrameKind::Connect))
                return ServeStatus::Failed;
            m_topic.assign(payload.begin(), payload.end());
            m_greeted = true;
            continue;
        }
        if (kind != static_cast<unsigned>(FrameKind::Execute))
            return ServeStatus::Failed;
        request.bytes = std::move(payload);
        request.format = format;
        m_pending = true;
        return ServeStatus::Ready;
    }
}

ServeStatus DdeConversation::Acknowledge(bool accepted, Deadline deadline)
{
    if (!m_pending)
        return ServeStatus::Failed;
    // Cleared before the write, so a request gets at most one answer even when the write fails or
    // times out.
    m_pending = false;
    const FrameHeaderBytes answer = EncodeFrameHeader(FrameHeader{accepted ? FrameKind::Ack : FrameKind::Nack, 0, 0});
    return ToServeStatus(WriteAll(m_fd.Get(), answer.data(), answer.size(), WaitUntil(deadline, m_stopFd)));
}

std::unique_ptr<DdeService> DdeService::Register(std::string_view name, ServiceError& error)
{
    error = ServiceError{};
    const std::optional<std::string> fileName = ServiceFileName(name);
    if (!fileName) {
        error = Fail(ServiceError::Kind::BadName, "not a service name: " + std::string(name));
        return nullptr;
    }
    std::string message;
    const std::optional<std::string> folder = OpenRuntimeFolder(message);
    if (!folder) {
        error = Fail(ServiceError::Kind::Failed, message);
        return nullptr;
    }
    // From here on an early return destroys the half-built service, which closes whatever it
    // holds; the destructor looks at the socket path only when m_listenFd is set.
    std::unique_ptr<DdeService> service(new DdeService());
    service->m_name = *fileName;
    service->m_socketPath = *folder + "/" + *fileName;

    // The lock, held for the server's life, is what makes the name ours; it goes with the
    // process, so a server that died leaves nothing that stands in the way.
    const std::string lockPath = service->m_socketPath + ".lock";
    // The lock file stays on disk when the server ends: removing it would let a second server lock
    // a new file of the same name while the first still holds the old one. O_CLOEXEC keeps a
    // program started from here from inheriting the lock and so holding the name.
    service->m_lockFd.Reset(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!service->m_lockFd) {
        error = Fail(ServiceError::Kind::Failed, SystemError("cannot open " + lockPath));
        return nullptr;
    }
    // LOCK_NB answers at once instead of waiting for the other server to end. The lock belongs to
    // the opened file, so a second Register of the name in this same process is refused as well.
    if (::flock(service->m_lockFd.Get(), LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? Fail(ServiceError::Kind::AlreadyServed, "another program serves " + *fileName)
                                     : Fail(ServiceError::Kind::Failed, SystemError("cannot lock " + lockPath));
        return nullptr;
    }
    // For PROGMAN in process 4321 this is .PROGMAN.4321. ServiceFileName refuses a leading dot, so
    // no service name can collide with it.
    const std::string temporaryPath = *folder + "/." + *fileName + "." + std::to_string(::getpid());
    service->m_listenFd = ListenAt(service->m_socketPath, temporaryPath, message);
    struct stat info {};
    if (!service->m_listenFd || ::lstat(service->m_socketPath.c_str(), &info) != 0) {
        error = Fail(ServiceError::Kind::Failed, message.empty() ? SystemError(service->m_socketPath) : message);
        return nullptr;
    }
    service->m_socketInode = static_cast<unsigned long>(info.st_ino);
    return service;
}

DdeService::~DdeService()
{
    // The socket goes before the lock (a member, closed after this body) frees the name.
    if (m_listenFd) {
        struct stat info {};
        // Only the file whose inode Register noted is removed; anything else that has since taken
        // the path is left alone.
        if (::lstat(m_socketPath.c_str(), &info) == 0 && static_cast<unsigned long>(info.st_ino) == m_socketInode)
            ::unlink(m_socketPath.c_str());
    }
}

Accepted DdeService::Accept(Deadline deadline, int stopFd)
{
    for (;;) {
        // Accepting is tried before any wait, so a client already in the queue is taken even when
        // the deadline has passed or the stop file is readable. A past deadline thus makes the
        // call a simple check.
        UniqueFd fd(::accept4(m_listenFd.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (fd) {
            ucred peer{};
            socklen_t length = sizeof peer;
            if (::getsockopt(fd.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid()) {
                std::unique_ptr<DdeConversation> conversation(new DdeConversation(std::move(fd), stopFd, peer.pid));
                return Accepted{ServeStatus::Ready, std::move(conversation)};
            }
            // Another user's process: closed before it can say anything.
            continue;
        }
        if (errno == EINTR)
            return Accepted{ServeStatus::Interrupted, nullptr};
        // With EAGAIN nobody is in the queue, and with ECONNABORTED the client left before it was
        // accepted; both go on to wait for the next one.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ECONNABORTED)
            return Accepted{ServeStatus::Failed, nullptr};
        if (const IoStatus status = ServerWait(m_listenFd.Get(), POLLIN, deadline, stopFd); status != IoStatus::Done)
            return Accepted{ToServeStatus(status), nullptr};
    }
}

}  // namespace winlite::dde
