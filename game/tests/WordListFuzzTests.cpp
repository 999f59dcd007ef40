// Runs the loader's fuzz target over its seed corpus and over random word files, so that every
// test run fuzzes a little.

#include "base/testing/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WordListFuzz, TheSeedCorpusPasses)
{
    EXPECT_GT(winlite::testing::ReplayFuzzCorpus(WORDLIST_FUZZ_CORPUS), 0);
}

TEST(WordListFuzz, RandomWordFilesLoadSaveAndLoadAgain)
{
    // Mostly letters and line ends, so that many lines are words, with every other byte too.
    const std::string common = "abcdefghijklmnopqrstuvwxyzKEYPADQZ \t\r\n\n\n";
    winlite::crt::srand(2024);
    for (int file = 0; file < 300; ++file) {
        const std::string bytes = winlite::testing::RandomFuzzBytes(common, winlite::crt::rand() % 400);
        SCOPED_TRACE(file);
        winlite::testing::RunFuzzTarget(bytes);
    }
}

}  // namespace
