// Runs the parser's fuzz target over its seed corpus and over random executes, so that every
// test run fuzzes a little.

#include "base/testing/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using winlite::testing::RunFuzzTarget;

TEST(CommandParserFuzz, TheSeedCorpusPasses)
{
    EXPECT_GT(winlite::testing::ReplayFuzzCorpus(PROGMAN_PARSER_CORPUS), 0);
}

TEST(CommandParserFuzz, RandomExecutesPass)
{
    // Mostly the language's own characters, so that many texts are nearly commands.
    const std::string common = "[](),\" \tAddItemCreateGroupShowDelete1\\:";
    winlite::crt::srand(1994);
    for (int text = 0; text < 2000; ++text) {
        std::string bytes = text % 2 ? "[AddItem(" : "";
        bytes += winlite::testing::RandomFuzzBytes(common, winlite::crt::rand() % 120, 16);
        if (text % 3 == 0)
            bytes += ")]";
        SCOPED_TRACE(bytes);
        RunFuzzTarget(bytes);
    }
}

}  // namespace
