/*
 * Alternates between looking at the file and running the windows until the file is ready, fails or
 * the deadline passes.
 */
#include "ui/windows/WindowWaiter.h"

#include "ui/windows/Desktop.h"

#include <poll.h>

namespace winlite {
namespace {

// The file's state now, without waiting: Ready, Failed, or TimedOut for "not yet".
WaitResult LookAt(int fd, short events)
{
    pollfd file{fd, events, 0};
    if (::poll(&file, 1, 0) <= 0)
        return WaitResult::TimedOut;
    // Only an invalid descriptor is Failed. A hang-up or error counts as Ready, so the caller
    // meets it when using the file.
    return (file.revents & POLLNVAL) ? WaitResult::Failed : WaitResult::Ready;
}

}  // namespace

WaitResult WindowWaiter::WaitForFile(int fd, short events, WaitClock::time_point deadline)
{
    Desktop& desktop = Desktop::Instance();
    for (;;) {
        if (const WaitResult now = LookAt(fd, events); now != WaitResult::TimedOut)
            return now;
        desktop.PumpWhileWaiting();
        // Rounded up, so 0.3 ms left sleeps for 1 ms instead of ending the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - WaitClock::now());
        if (left.count() <= 0)
            return LookAt(fd, events);
        pollfd file{fd, events, 0};
        desktop.SleepUntil(desktop.Now() + static_cast<std::uint64_t>(left.count()), {&file, 1});
    }
}

}  // namespace winlite
