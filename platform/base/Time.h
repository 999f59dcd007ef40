#pragma once
// Time of day and spans of time in the framework's manner, and the millisecond tick count.

#include "base/CString.h"
#include "base/Types.h"

#include <ctime>
#include <functional>

// A point in time, in seconds since 1970, shown in local time.
class CTime {
public:
    CTime() noexcept = default;
    explicit CTime(std::time_t time) noexcept : m_time(time) {}

    // Now, from the time source (the real clock unless a test has set another).
    static CTime GetCurrentTime();

    std::time_t GetTime() const noexcept { return m_time; }
    // strftime-style, in local time.
    CString Format(const char* format) const;

    friend bool operator==(const CTime&, const CTime&) = default;

private:
    std::time_t m_time = 0;
};

// A span of whole seconds.
class CTimeSpan {
public:
    CTimeSpan() noexcept = default;
    explicit CTimeSpan(std::time_t seconds) noexcept : m_seconds(seconds) {}

    std::time_t GetTotalSeconds() const noexcept { return m_seconds; }
    long GetDays() const noexcept { return static_cast<long>(m_seconds / 86400); }
    // Hours within the day, minutes within the hour, seconds within the minute.
    int GetHours() const noexcept { return static_cast<int>(m_seconds / 3600 - (m_seconds / 86400) * 24); }
    int GetMinutes() const noexcept { return static_cast<int>(m_seconds / 60 - (m_seconds / 3600) * 60); }
    int GetSeconds() const noexcept { return static_cast<int>(m_seconds % 60); }

    // %D days, %H hours, %M minutes, %S seconds (two digits each but %D), %% a percent sign.
    CString Format(const char* format) const;

private:
    std::time_t m_seconds = 0;
};

inline CTimeSpan operator-(const CTime& a, const CTime& b) { return CTimeSpan(a.GetTime() - b.GetTime()); }

// Milliseconds of a monotonic clock, wrapping at 2^32.
DWORD GetTickCount();

namespace winlite {

// Makes CTime::GetCurrentTime answer from this function; an empty function restores the clock.
void SetTimeSourceForTesting(std::function<std::time_t()> source);

}  // namespace winlite
