#pragma once
// A clock for the DDE client that stands still until the test moves it: a transaction with a
// ten-second time-out against a server that never answers ends as soon as the server's side
// of the test says that it will not (Advance), not ten seconds later. A wait still ends at
// once when its file becomes ready. Installed for its life.
//
//     winlite::testing::ManualDdeClock clock;
//     ... in the server thread, once it has taken the execute and means to say nothing:
//     clock.Advance(std::chrono::seconds(10));

#include "base/UniqueFd.h"
#include "dde/DdeClock.h"

#include <atomic>
#include <chrono>

namespace winlite::testing {

class ManualDdeClock : public dde::DdeClock {
public:
    ManualDdeClock();
    ~ManualDdeClock() override;
    ManualDdeClock(const ManualDdeClock&) = delete;
    ManualDdeClock& operator=(const ManualDdeClock&) = delete;

    WaitClock::time_point Now() override;
    WaitResult WaitForFile(int fd, short events, WaitClock::time_point deadline) override;

    // Moves the clock on (from any thread) and wakes a wait whose deadline has come.
    void Advance(std::chrono::milliseconds by);

private:
    std::atomic<long long> m_elapsedNs{0};
    UniqueFd m_wake;  // an eventfd written by Advance
};

}  // namespace winlite::testing
