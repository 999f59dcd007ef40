#pragma once
// When progman writes the groups' menu files, which list every item of a group: not at every
// command, which would make a command cost as much as its group is large.

#include "base/Wait.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace winlite::progman {

// When the menus are written: once no command has changed them for a moment (an installer
// sends its commands one after another), and at the latest a while after the first change.
class MenuSchedule {
public:
    static constexpr std::chrono::milliseconds kQuiet{200};
    static constexpr std::chrono::milliseconds kLongest{2000};

    void Changed(WaitClock::time_point now)
    {
        if (!m_waiting)
            m_first = now;
        m_waiting = true;
        m_last = now;
    }
    // The time to write them; none while nothing waits.
    std::optional<WaitClock::time_point> Due() const
    {
        if (!m_waiting)
            return std::nullopt;
        return std::min(m_last + kQuiet, m_first + kLongest);
    }
    void Written() { m_waiting = false; }

private:
    bool m_waiting = false;
    WaitClock::time_point m_first{};
    WaitClock::time_point m_last{};
};

}  // namespace winlite::progman
