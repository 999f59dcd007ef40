#pragma once
// Waiting in tests for something another process does: the probe is asked again every 20 ms
// until it answers something (true, or an optional that holds a value) or the time is up,
// and then its last answer is the result.
//
//     const auto box = Poll([&] { return session.FindMessageBox(); });   // std::optional<...>

#include <chrono>
#include <functional>
#include <thread>

namespace winlite::automation::testing {

template <typename Probe>
auto Poll(Probe probe, std::chrono::milliseconds timeout = std::chrono::seconds(10)) -> decltype(probe())
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto found = probe(); found || std::chrono::steady_clock::now() > deadline)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Poll for a yes or no: answers whether the probe said yes in time.
inline bool PollUntil(const std::function<bool()>& probe, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    return Poll(probe, timeout);
}

}  // namespace winlite::automation::testing
