// Runs the profile reader's fuzz target over its seed corpus and over random profile files, so
// that every test run fuzzes a little.

#include "base/Random.h"
#include "base/testing/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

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
        std::string bytes;
        const int size = winlite::crt::rand() % 300;
        for (int i = 0; i < size; ++i) {
            const int r = winlite::crt::rand();
            bytes += r % 8 == 0 ? static_cast<char>(r >> 3) : common[static_cast<std::size_t>(r >> 3) % common.size()];
        }
        SCOPED_TRACE(file);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());  // aborts on a fault
    }
}

}  // namespace
