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

TEST(Random, FollowsTheStateFormulaForAnySeed)
{
    for (std::uint32_t seed : {0u, 0xFFFFu, 0x12345678u, 0xFFFFFFFFu}) {
        winlite::crt::srand(seed);
        std::uint32_t state = seed;
        for (int i = 0; i < 100; ++i) {
            state = state * 214013u + 2531011u;
            const int value = winlite::crt::rand();
            ASSERT_EQ(value, static_cast<int>((state >> 16) & 0x7FFF)) << "seed " << seed << " draw " << i;
            ASSERT_LE(value, winlite::crt::kRandMax);
        }
    }
}

}  // namespace
