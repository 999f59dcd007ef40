#pragma once
// The wait of code without windows (base/Wait.h: a DDE transaction, a service starting) in
// a program with windows. While it waits for its file the windows keep being painted and
// their timers tick, as in the system's own modal waits; the input that arrives meanwhile
// is thrown away, not kept for later, so a click on a button cannot start its command a
// second time inside the first.

#include "base/Wait.h"

namespace winlite {

class WindowWaiter : public Waiter {
public:
    WaitResult WaitForFile(int fd, short events, WaitClock::time_point deadline) override;
};

}  // namespace winlite
