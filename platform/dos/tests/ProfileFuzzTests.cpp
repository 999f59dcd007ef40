// Runs the profile reader's fuzz target over its seed corpus and over random profile files, so
// that every test run fuzzes a little.

#include "base/testing/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProfileFuzz, TheSeedCorpusPasses)
{
    EXPECT_GT(winlite::testing::ReplayFuzzCorpus(PROFILE_FUZZ_CORPUS), 0);
}

TEST(ProfileFuzz, RandomProfilesKeepTheReadersRules)
{
    // Mostly the bytes that give the text its shape, with every other byte too.
    const std::string common = "[]=;SetupCaptionsetupCAPTION \t\r\n\n\n";
    winlite::crt::srand(1992);
    for (int file = 0; file < 400; ++file) {
        const std::string bytes = winlite::testing::RandomFuzzBytes(common, winlite::crt::rand() % 300);
        SCOPED_TRACE(file);
        winlite::testing::RunFuzzTarget(bytes);  // aborts on a fault
    }
}

}  // namespace
