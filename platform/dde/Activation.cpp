/*
 * Connects a client to a service's Unix socket in the runtime folder and starts the service's
 * program when nobody listens there. ConnectToService tries the socket first, then watches the
 * folder, launches the program through StartDetached and tries again after each change in the
 * folder. One deadline covers both the wait for the exec and the wait for the socket. The waits go
 * through CurrentDdeClock, so other code of the program may run during them.
 */
#include "dde/Activation.h"

#include "base/UniqueFd.h"
#include "dde/DdeClock.h"
#include "dde/ServiceFolder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

extern char** environ;

namespace winlite::dde {
namespace {

// NobodyListens is the one result that leads to starting a program or to another try; the others
// end ConnectToService at once.
enum class Attempt { Connected, NobodyListens, Refused, Failed };

Attempt TryConnect(const std::string& path, UniqueFd& result)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too: with the 108 bytes of Linux, a path of 107 characters
    // passes and one of 108 is refused instead of being cut to another name.
    if (path.size() >= sizeof address.sun_path)
        return Attempt::Failed;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0)
        return Attempt::Failed;
    int connected = 0;
    do {
        connected = ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (connected != 0 && errno == EINTR);
    // ENOENT means there is no socket file, ECONNREFUSED that a file is there but has no listener,
    // such as one left by a server that ended.
    if (connected != 0)
        return (errno == ENOENT || errno == ECONNREFUSED) ? Attempt::NobodyListens : Attempt::Failed;
    // Only a server of our own user may hear what we send.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid())
        return Attempt::Refused;
    result.Reset(fd.Release());
    return Attempt::Connected;
}

ServiceConnection Connected(UniqueFd& fd) { return ServiceConnection{ConnectOutcome::Connected, std::move(fd)}; }

ServiceConnection Outcome(Attempt attempt)
{
    switch (attempt) {
    case Attempt::NobodyListens: return ServiceConnection{ConnectOutcome::NobodyServes, {}};
    case Attempt::Refused: return ServiceConnection{ConnectOutcome::Refused, {}};
    default: return ServiceConnection{ConnectOutcome::Failed, {}};
    }
}

// Drains what inotify reported; only the wake-up matters, the socket is tried again.
void DrainEvents(int fd)
{
    // The buffer is aligned for inotify_event. The descriptor is non-blocking, so the loop ends
    // once the queue is empty; events left in it would make the next wait return at once.
    alignas(inotify_event) char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

ServiceConnection ConnectToService(const std::string& fileName, WaitClock::time_point deadline)
{
    std::string error;
    const std::optional<std::string> folder = OpenRuntimeFolder(error);
    if (!folder)
        return ServiceConnection{ConnectOutcome::Refused, {}};
    const std::string path = *folder + "/" + fileName;
    UniqueFd fd;
    Attempt attempt = TryConnect(path, fd);
    if (attempt != Attempt::NobodyListens)
        return attempt == Attempt::Connected ? Connected(fd) : Outcome(attempt);

    const std::optional<std::string> program = FindActivationProgram(fileName);
    if (!program)
        return Outcome(attempt);
    // Watched before the start, so the socket's arrival cannot slip by unseen.
    UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (watch.Get() < 0 || ::inotify_add_watch(watch.Get(), folder->c_str(), IN_CREATE | IN_MOVED_TO) < 0)
        return Outcome(Attempt::Failed);
    if (!StartDetached(*program, deadline))
        return Outcome(Attempt::NobodyListens);
    // The socket is tried before the first wait, since it may have appeared while the program
    // started. An event may concern another file in the folder, so each wake-up only leads to a
    // new try.
    for (;;) {
        attempt = TryConnect(path, fd);
        if (attempt != Attempt::NobodyListens)
            return attempt == Attempt::Connected ? Connected(fd) : Outcome(attempt);
        if (CurrentDdeClock().WaitForFile(watch.Get(), POLLIN, deadline) != WaitResult::Ready)
            return Outcome(Attempt::NobodyListens);
        DrainEvents(watch.Get());
    }
}

bool StartDetached(const std::string& program, WaitClock::time_point deadline)
{
    // Everything the children need is made before fork: after it only async-signal-safe
    // calls are made, as the program may have other threads.
    std::string programCopy = program;
    char* argv[] = {programCopy.data(), nullptr};
    int reportPipe[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0)
        return false;
    UniqueFd reportRead(reportPipe[0]);
    UniqueFd reportWrite(reportPipe[1]);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0)
        return false;
    UniqueFd input(devNull);

    // Forking twice leaves no zombie: the child exits at once and is reaped below, while the
    // grandchild passes to another parent. As the grandchild does not lead the new session, it
    // cannot pick up a controlling terminal by accident.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 1 : 0);
        // Blocked and ignored signals survive an exec, so the new program would otherwise inherit
        // this one's mask and SIGPIPE setting. The remaining descriptors are marked close-on-exec
        // rather than closed, because the report pipe must still work if execve fails.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(input.Get(), STDIN_FILENO);
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        ::execve(argv[0], argv, environ);
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(reportWrite.Get(), &error, sizeof error);
        ::_exit(127);
    }
    // The parent's own write end must go first, or the read end would never see the end of the
    // pipe after a successful exec.
    reportWrite.Reset();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // The pipe closes at a successful exec; a failed one reports its errno first.
    if (CurrentDdeClock().WaitForFile(reportRead.Get(), POLLIN, deadline) != WaitResult::Ready)
        return false;
    int error = 0;
    // Zero bytes mean the pipe closed without a report, so the exec succeeded; a failed one
    // delivers the bytes of its errno and gives false.
    return ::read(reportRead.Get(), &error, sizeof error) == 0;
}

}  // namespace winlite::dde
