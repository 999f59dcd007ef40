// Replays the SETUP.INI reader's fuzz target over its seed corpus and over random files, so
// that every test run fuzzes a little.

#include "base/testing/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SetupIniFuzz, TheSeedCorpusPasses)
{
    EXPECT_GT(winlite::testing::ReplayFuzzCorpus(SETUP_INI_FUZZ_CORPUS), 0);
}

TEST(SetupIniFuzz, RandomFilesPass)
{
    // Mostly the bytes of the schema's shape, with every other byte too.
    const std::string common = "[]=;\r\n\n SetupFilesItemsGroupCaptionFile1Name1CmdLine1 12-+\t";
    winlite::crt::srand(1993);
    for (int file = 0; file < 300; ++file) {
        std::string bytes = file % 2 ? "[Files]\nFiles=3\n" : "[Setup]\n";
        bytes += winlite::testing::RandomFuzzBytes(common, winlite::crt::rand() % 300);
        SCOPED_TRACE(file);
        winlite::testing::RunFuzzTarget(bytes);
    }
}

}  // namespace
