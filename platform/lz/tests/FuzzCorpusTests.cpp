// Replays the decoder fuzz target's seed corpus, so that every test run checks those inputs.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(DecoderFuzzCorpus, EverySeedDecodesAsThePlainDecoderSays)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LZ_FUZZ_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());  // aborts on a fault
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
