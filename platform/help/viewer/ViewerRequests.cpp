/*
 * Turns SIGTERM and SIGUSR1 into requests that the program's loops pick up as ordinary work. The
 * constructor blocks the signals and opens a signalfd, Take drains it into two flags, and a Watch
 * registers that descriptor with the desktop and passes the flags to its callback.
 */
#include "help/viewer/ViewerRequests.h"

#include "ui/windows/Desktop.h"

#include <utility>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t RequestSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    return signals;
}

}  // namespace

ViewerRequests::ViewerRequests()
{
    const sigset_t signals = RequestSignals();
    // Blocking comes first: a signal that arrives before the file exists then stays pending and is
    // read from it later.
    pthread_sigmask(SIG_BLOCK, &signals, &m_formerMask);
    m_fd = ::signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    // Without the file a blocked request would never be seen; SIGTERM at least still ends us.
    if (m_fd < 0)
        pthread_sigmask(SIG_SETMASK, &m_formerMask, nullptr);
}

ViewerRequests::~ViewerRequests()
{
    if (m_fd < 0)
        return;
    // A request still pending would take its default action (ending us) once unblocked.
    Take();
    ::close(m_fd);
    pthread_sigmask(SIG_SETMASK, &m_formerMask, nullptr);
}

ViewerRequests::Requests ViewerRequests::Take()
{
    Requests requests;
    signalfd_siginfo info{};
    // The file does not block, so the read fails once nothing is waiting and the loop ends.
    // Repeated signals merge into one flag.
    while (m_fd >= 0 && ::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (info.ssi_signo == SIGTERM)
            requests.quit = true;
        else if (info.ssi_signo == SIGUSR1)
            requests.showTopics = true;
    }
    return requests;
}

ViewerRequests::Watch::Watch(ViewerRequests& requests, std::function<void(const Requests&)> onRequests)
{
    // Both functions keep a reference to requests, which must therefore outlive the watch.
    const auto requestsFile = [&requests](std::vector<pollfd>& files) {
        if (requests.Fd() >= 0)
            files.push_back(pollfd{requests.Fd(), POLLIN, 0});
    };
    const auto takeRequests = [&requests, onRequests = std::move(onRequests)] {
        if (const Requests taken = requests.Take(); taken.quit || taken.showTopics)
            onRequests(taken);
    };
    m_token = winlite::Desktop::Instance().AddWorkSource(requestsFile, takeRequests);
}

ViewerRequests::Watch::~Watch()
{
    winlite::Desktop::Instance().RemoveWorkSource(m_token);
}
