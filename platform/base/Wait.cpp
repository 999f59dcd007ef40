/*
 * Blocks on one descriptor with poll() and keeps the process-wide choice of waiter; with none
 * installed, a plain Waiter answers.
 */
#include "base/Wait.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace winlite {
namespace {

Waiter*& InstalledWaiter()
{
    static Waiter* waiter = nullptr;
    return waiter;
}

}  // namespace

WaitResult Waiter::WaitForFile(int fd, short events, WaitClock::time_point deadline)
{
    for (;;) {
        // Rounded up, so that 0.4 ms left polls for 1 ms instead of spinning with a zero timeout
        // until the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - WaitClock::now());
        const int timeout = left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1 << 30));
        pollfd file{fd, events, 0};
        const int ready = ::poll(&file, 1, timeout);
        if (ready > 0)
            return (file.revents & POLLNVAL) ? WaitResult::Failed : WaitResult::Ready;
        // A zero result from a capped timeout starts another round; a deadline already passed
        // still polls once, so a ready file wins.
        if (ready == 0 && timeout == 0)
            return WaitResult::TimedOut;
        if (ready < 0 && errno != EINTR)
            return WaitResult::Failed;
    }
}

void InstallWaiter(Waiter* waiter) { InstalledWaiter() = waiter; }

Waiter& CurrentWaiter()
{
    static Waiter defaultWaiter;
    Waiter* waiter = InstalledWaiter();
    return waiter ? *waiter : defaultWaiter;
}

}  // namespace winlite
