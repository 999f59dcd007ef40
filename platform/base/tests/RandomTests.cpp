/*
 * Holds the random generator to the fixed sequences of the classic C library, so that a given seed
 * replays the same draws.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Random, SequenceOfTheClassicGenerator)
{
    winlite::crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(winlite::crt::rand(), value);
}

TEST(Random, KnownSequencesOfOtherSeeds)
{
    struct Case {
        std::uint32_t seed;
        int expected[4];
    } const cases[] = {
        {0u, {38, 7719, 21238, 2437}},
        {0xFFFFu, {17440, 23604, 14611, 31702}},
        {0x12345678u, {13289, 23359, 19469, 24737}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141}},  // the whole 32-bit seed counts
    };
    for (const Case& c : cases) {
        // Seeding restarts the sequence, so no row depends on the draws before it.
        winlite::crt::srand(c.seed);
        for (int expected : c.expected)
            EXPECT_EQ(winlite::crt::rand(), expected) << "seed " << c.seed;
    }
}

TEST(Random, LongRunsStayOnTheClassicSequence)
{
    winlite::crt::srand(1);
    int value = 0;
    for (int i = 0; i < 1000; ++i) {
        value = winlite::crt::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, winlite::crt::kRandMax);
    }
    // Each draw starts from the state left by the one before, so this single value speaks for the
    // long run behind it.
    EXPECT_EQ(value, 12249) << "the thousandth draw after srand(1)";
}

}  // namespace
