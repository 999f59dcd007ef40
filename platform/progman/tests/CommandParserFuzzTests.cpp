// Runs the parser's fuzz target over its seed corpus and over random executes, so that every
// test run fuzzes a little.

#include "base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunTarget(const std::string& bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(CommandParserFuzz, TheSeedCorpusPasses)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PROGMAN_PARSER_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        SCOPED_TRACE(entry.path().string());
        RunTarget(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(CommandParserFuzz, RandomExecutesPass)
{
    // Mostly the language's own characters, so that many texts are nearly commands.
    const std::string common = "[](),\" \tAddItemCreateGroupShowDelete1\\:";
    winlite::crt::srand(1994);
    for (int text = 0; text < 2000; ++text) {
        std::string bytes = text % 2 ? "[AddItem(" : "";
        const int size = winlite::crt::rand() % 120;
        for (int i = 0; i < size; ++i) {
            const int r = winlite::crt::rand();
            bytes += r % 16 == 0 ? static_cast<char>(r >> 4) : common[static_cast<std::size_t>(r >> 4) % common.size()];
        }
        if (text % 3 == 0)
            bytes += ")]";
        SCOPED_TRACE(bytes);
        RunTarget(bytes);
    }
}

}  // namespace
