#include "base/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
    for (const auto& c : cases)
        EXPECT_EQ(CTimeSpan(c.seconds).Format("%H:%M:%S"), c.expected) << c.seconds;
    EXPECT_EQ(CTimeSpan(90061).Format("%D days %H:%M:%S, 100%%"), "1 days 01:01:01, 100%");
}

TEST(CTime, CurrentTimeComesFromTheTimeSource)
{
    winlite::SetTimeSourceForTesting([] { return std::time_t{1000}; });
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1000);
    EXPECT_EQ((CTime(1065) - CTime::GetCurrentTime()).Format("%H:%M:%S"), "00:01:05");
    winlite::SetTimeSourceForTesting({});
    EXPECT_GT(CTime::GetCurrentTime().GetTime(), 1000);
}

TEST(CTime, FormatIsInLocalTime)
{
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(CTime(3723).Format("%H:%M:%S"), "01:02:03");
    setenv("TZ", "EST5", 1);
    tzset();
    EXPECT_EQ(CTime(3723).Format("%H:%M:%S"), "20:02:03");
}

TEST(GetTickCount, NeverGoesBack)
{
    const DWORD first = GetTickCount();
    EXPECT_GE(GetTickCount() - first, 0u);
    EXPECT_LT(GetTickCount() - first, 60000u);
}

}  // namespace
