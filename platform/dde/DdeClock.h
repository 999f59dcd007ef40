#pragma once
// The clock that the client's time-outs run on, and its wait for a file. By default the
// steady clock and the wait of base/Wait.h (which keeps the program's windows painted); a test
// installs a clock of its own, so that a time-out of ten seconds passes in no time once the
// test says that nothing more will come (dde/testing/ManualDdeClock.h).

#include "base/Wait.h"

namespace winlite::dde {

class DdeClock {
public:
    virtual ~DdeClock() = default;
    virtual WaitClock::time_point Now() { return WaitClock::now(); }
    // Waits until `fd` is ready for `events` or until `deadline` on this clock.
    virtual WaitResult WaitForFile(int fd, short events, WaitClock::time_point deadline)
    {
        return winlite::WaitForFile(fd, events, deadline);
    }
};

// Installs the clock for all later calls; nullptr restores the default. The caller keeps it
// alive while it is installed.
void InstallDdeClock(DdeClock* clock);
DdeClock& CurrentDdeClock();

}  // namespace winlite::dde
