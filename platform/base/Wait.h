#pragma once
// The seam through which code without windows waits for a file: a DDE transaction waiting
// for its answer, a service being started. The default waits in poll(); the windowing layer
// installs a wait that keeps the program's windows painted and its timers ticking meanwhile,
// and throws away the input that arrives, as a modal wait of the system would.

#include <chrono>

namespace winlite {

using WaitClock = std::chrono::steady_clock;

enum class WaitResult {
    Ready,     // the file is ready for the events asked for (or has an error or hang-up)
    TimedOut,  // the deadline passed first
    Failed,    // the wait itself failed (a bad descriptor)
};

class Waiter {
public:
    virtual ~Waiter() = default;
    // Waits until `fd` is ready for `events` (POLLIN, POLLOUT) or until `deadline`.
    virtual WaitResult WaitForFile(int fd, short events, WaitClock::time_point deadline);
};

// Installs the waiter for all later waits; nullptr restores the default. The caller keeps
// ownership and keeps the waiter alive while it is installed.
void InstallWaiter(Waiter* waiter);
Waiter& CurrentWaiter();

// Waits through the installed waiter.
inline WaitResult WaitForFile(int fd, short events, WaitClock::time_point deadline)
{
    return CurrentWaiter().WaitForFile(fd, events, deadline);
}

}  // namespace winlite
