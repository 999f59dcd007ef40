/*
 * Checks the search order of registered string tables: the newest answers first, and an id it
 * lacks falls through to the earlier ones.
 */
#include "base/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(StringTable, LaterTablesAreSearchedFirst)
{
    static const StringResource first[] = {{1, "first one"}, {2, "only in first"}};
    static const StringResource second[] = {{1, "second one"}};
    winlite::RegisterStringTable(first);
    winlite::RegisterStringTable(second);
    EXPECT_STREQ(winlite::FindString(1), "second one");
    EXPECT_STREQ(winlite::FindString(2), "only in first");
    // An unknown id gives a null pointer, not an empty string.
    EXPECT_EQ(winlite::FindString(3), nullptr);

    winlite::RegisterStringTable(first);  // again: moves to the front
    EXPECT_STREQ(winlite::FindString(1), "first one");
}

}  // namespace
