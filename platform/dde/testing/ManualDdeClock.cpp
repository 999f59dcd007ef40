#include "dde/testing/ManualDdeClock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace winlite::testing {
namespace {

// A wait that nothing ends is a test that went wrong: it fails rather than hang.
constexpr int kLongestRealWaitMs = 30000;

}  // namespace

ManualDdeClock::ManualDdeClock() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) { dde::InstallDdeClock(this); }

ManualDdeClock::~ManualDdeClock() { dde::InstallDdeClock(nullptr); }

WaitClock::time_point ManualDdeClock::Now()
{
    return WaitClock::time_point(std::chrono::nanoseconds(m_elapsedNs.load()));
}

WaitResult ManualDdeClock::WaitForFile(int fd, short events, WaitClock::time_point deadline)
{
    for (;;) {
        pollfd files[2] = {{fd, events, 0}, {m_wake.Get(), POLLIN, 0}};
        // A file that is ready wins over a deadline that has passed, as in a real wait.
        const int ready = ::poll(files, 2, Now() >= deadline ? 0 : kLongestRealWaitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return WaitResult::Failed;
        if (files[0].revents != 0)
            return (files[0].revents & POLLNVAL) ? WaitResult::Failed : WaitResult::Ready;
        if (ready == 0)
            return WaitResult::TimedOut;
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = ::read(m_wake.Get(), &count, sizeof count);
    }
}

void ManualDdeClock::Advance(std::chrono::milliseconds by)
{
    m_elapsedNs += std::chrono::duration_cast<std::chrono::nanoseconds>(by).count();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake.Get(), &one, sizeof one);
}

}  // namespace winlite::testing
