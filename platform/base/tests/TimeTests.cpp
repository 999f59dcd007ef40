/*
 * Checks the formatting of spans and times, the replaceable clock and the tick count. The time
 * source and the TZ variable belong to the whole process, so the tests that change them put them
 * back.
 */
#include "base/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

TEST(CTimeSpan, FormatDropsWholeDaysFromTheHours)
{
    struct Case {
        std::time_t seconds;
        const char* expected;
    } const cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {61, "00:01:01"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        {90000, "01:00:00"},  // 25 hours
        {360000, "04:00:00"},
    };
    // Days are left out of %H: 360000 seconds are 100 hours, and 100 - 4 * 24 = 4.
    for (const auto& c : cases)
        EXPECT_EQ(CTimeSpan(c.seconds).Format("%H:%M:%S"), c.expected) << c.seconds;
    // 90061 = 86400 + 3661, one day and 01:01:01.
    EXPECT_EQ(CTimeSpan(90061).Format("%D days %H:%M:%S, 100%%"), "1 days 01:01:01, 100%");
}

TEST(CTime, CurrentTimeComesFromTheTimeSource)
{
    winlite::SetTimeSourceForTesting([] { return std::time_t{1000}; });
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1000);
    EXPECT_EQ((CTime(1065) - CTime::GetCurrentTime()).Format("%H:%M:%S"), "00:01:05");
    // Without this, later tests in the process would go on reading 1000.
    winlite::SetTimeSourceForTesting({});
    EXPECT_GT(CTime::GetCurrentTime().GetTime(), 1000);
}

// Sets the time zone for one test and puts back the one before.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // Copied into a string, because the setenv below may invalidate the buffer that getenv
        // points to.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

TEST(CTime, FormatIsInLocalTime)
{
    {
        TimeZone utc("UTC");
        EXPECT_EQ(CTime(3723).Format("%H:%M:%S"), "01:02:03");
    }
    // In POSIX notation EST5 lies five hours behind UTC, so 01:02:03 becomes 20:02:03 of the day
    // before.
    TimeZone eastern("EST5");
    EXPECT_EQ(CTime(3723).Format("%H:%M:%S"), "20:02:03");
}

TEST(GetTickCount, CountsMillisecondsForward)
{
    DWORD previous = GetTickCount();
    const DWORD first = previous;
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        const DWORD now = GetTickCount();
        EXPECT_GE(now, previous) << "the count never goes back";
        previous = now;
    }
    // Five sleeps of at least 4 ms each make 20.
    EXPECT_GE(previous - first, 20u) << "at least the milliseconds slept went by";
}

}  // namespace
