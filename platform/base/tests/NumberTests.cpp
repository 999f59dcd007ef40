/*
 * Checks that atoi wraps to 16 bits and atol to 32, and that both skip only leading spaces and
 * tabs, take one sign and stop at the first non-digit.
 */
#include "base/Number.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    int asInt;
    long asLong;
};

TEST(Number, ConversionWrapsLikeTheOldFixedWidthIntegers)
{
    const Case cases[] = {
        {"0", 0, 0},
        {"  \t+12abc", 12, 12},
        {"-12", -12, -12},
        {"32767", 32767, 32767},
        {"32768", -32768, 32768},
        {"70000", 4464, 70000},
        {"-32769", 32767, -32769},
        {"2147483647", -1, 2147483647},
        {"2147483648", 0, -2147483647L - 1},
        {"4294967296", 0, 0},
        {"99999999999999999999999", -1, -159383553},
        {"", 0, 0},
        {"abc", 0, 0},
        {"- 5", 0, 0},
        {"3 items", 3, 3},
        {"  +2", 2, 2},
        {"\n12", 0, 0},
        {"\r\n12", 0, 0},
        {"\v12", 0, 0},
        {"\t\t-7", -7, -7},
    };
    // For "70000" atoi gives 70000 - 65536 = 4464, while atol keeps 70000; a leading line break
    // ends the number at once, giving 0.
    for (const auto& c : cases) {
        EXPECT_EQ(winlite::crt::atoi(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(winlite::crt::atol(c.text), c.asLong) << '"' << c.text << '"';
    }
    EXPECT_EQ(winlite::crt::atoi(nullptr), 0);
}

}  // namespace
