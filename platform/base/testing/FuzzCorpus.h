#pragma once
// A fuzz target's seed corpus replayed by a normal test: every file of the folder goes to the
// target, which aborts on a fault; the trace names the file. An input that once made a target
// fail is kept in its corpus, so that it is checked in every test run from then on.
//
//     TEST(WordListFuzz, TheSeedCorpusPasses) { EXPECT_GT(winlite::testing::ReplayFuzzCorpus(CORPUS), 0); }

#include "base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace winlite::testing {

inline void RunFuzzTarget(const std::string& bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Random bytes in the shape of a target's input: mostly characters of `common`, one in about
// `anyByteOneIn` any byte at all. They come from the C library's rand(), so srand() makes a
// run repeatable.
inline std::string RandomFuzzBytes(const std::string& common, int size, int anyByteOneIn = 8)
{
    std::string bytes;
    for (int i = 0; i < size; ++i) {
        const int r = winlite::crt::rand();
        const int high = r / anyByteOneIn;
        bytes += r % anyByteOneIn == 0 ? static_cast<char>(high) : common[static_cast<std::size_t>(high) % common.size()];
    }
    return bytes;
}

// Answers how many files the folder held.
inline int ReplayFuzzCorpus(const std::filesystem::path& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        SCOPED_TRACE(entry.path().string());
        RunFuzzTarget(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        ++count;
    }
    return count;
}

}  // namespace winlite::testing
