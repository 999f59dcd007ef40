/*
 * Checks when MenuSchedule says menus are due, with made-up clock times passed in, so that nothing
 * here sleeps.
 */
#include "progman/MenuSchedule.h"

#include <gtest/gtest.h>

namespace {

using winlite::WaitClock;
using winlite::progman::MenuSchedule;
using std::chrono::milliseconds;

TEST(MenuSchedule, MenusAreDueOnceQuietAndAtTheLatestAWhileAfterTheFirstChange)
{
    MenuSchedule menus;
    EXPECT_FALSE(menus.Due().has_value()) << "nothing waits";
    const WaitClock::time_point start{};
    menus.Changed(start);
    EXPECT_EQ(menus.Due(), start + MenuSchedule::kQuiet);
    // A steady stream of changes, each sooner than the quiet time after the last.
    WaitClock::time_point now = start;
    // Steps of half the quiet time would put the due time off for ever; the limit counted from the
    // first change has to hold it.
    while (now < start + 3 * MenuSchedule::kLongest) {
        now += MenuSchedule::kQuiet / 2;
        menus.Changed(now);
        ASSERT_LE(*menus.Due(), start + MenuSchedule::kLongest);
    }
    menus.Written();
    EXPECT_FALSE(menus.Due().has_value());
    menus.Changed(now);
    EXPECT_EQ(menus.Due(), now + MenuSchedule::kQuiet) << "a new wait starts with the next change";
}

}  // namespace
