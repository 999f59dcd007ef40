// Replays the path resolution fuzz target over its seed corpus and over random paths, so that
// every test run fuzzes a little.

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
        // The first two bytes are the buffer size and the current drive, of any value.
        std::string bytes = winlite::testing::RandomFuzzBytes(common, 2, 1);
        bytes += winlite::testing::RandomFuzzBytes(common, winlite::crt::rand() % 60);
        SCOPED_TRACE(input);
        RunFuzzTarget(bytes);
    }
}

}  // namespace
