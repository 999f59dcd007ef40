// Replays the path resolution fuzz target over its seed corpus and over random paths, so that
// every test run fuzzes a little.

#include "base/Random.h"
#include "base/testing/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using winlite::testing::ReplayFuzzCorpus;
using winlite::testing::RunFuzzTarget;

TEST(FullPathFuzz, TheSeedCorpusPasses)
{
    EXPECT_GT(ReplayFuzzCorpus(FULLPATH_FUZZ_CORPUS), 0);
}

TEST(FullPathFuzz, RandomPathsPass)
{
    // Mostly the characters that give a path its shape, with every other byte too.
    const std::string common = "\\\\//..:.CcAz1 \n";
    winlite::crt::srand(1991);
    for (int input = 0; input < 2000; ++input) {
        std::string bytes;
        const int size = 2 + winlite::crt::rand() % 60;
        for (int i = 0; i < size; ++i) {
            const int r = winlite::crt::rand();
            bytes += i < 2 || r % 8 == 0 ? static_cast<char>(r >> 3) : common[static_cast<std::size_t>(r >> 3) % common.size()];
        }
        SCOPED_TRACE(input);
        RunFuzzTarget(bytes);
    }
}

}  // namespace
