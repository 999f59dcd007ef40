#include "ui/windows/QuitRequests.h"

#include <atomic>
#include <cerrno>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace winlite {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler reaches nothing but globals: the one request of the program, and the pipe
// that wakes its sleep. Both are lock-free atomics, safe to touch from the handler.
std::atomic<bool> g_requested{false};
std::atomic<int> g_wakeFd{-1};

extern "C" void NoteQuitRequest(int)
{
    const int savedErrno = errno;
    g_requested.store(true);
    if (const int fd = g_wakeFd.load(); fd >= 0)
        [[maybe_unused]] const ssize_t written = ::write(fd, "q", 1);
    errno = savedErrno;
}

}  // namespace

QuitRequests::QuitRequests()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_read.Reset(ends[0]);
        m_write.Reset(ends[1]);
    }
    g_requested.store(false);
    g_wakeFd.store(m_write.Get());
    struct sigaction action {};
    action.sa_handler = NoteQuitRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i)
        ::sigaction(kQuitSignals[i], &action, &m_previous[i]);
}

QuitRequests::~QuitRequests()
{
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i)
        ::sigaction(kQuitSignals[i], &m_previous[i], nullptr);
    g_wakeFd.store(-1);
}

bool QuitRequests::Take()
{
    if (!g_requested.exchange(false))
        return false;
    char drained[64];
    while (::read(m_read.Get(), drained, sizeof drained) > 0) {
    }
    return true;
}

}  // namespace winlite
