/*
 * Checks the SZDD encoder against the library's own decoder: inputs are compressed into a string
 * in memory, and most are expanded again and compared with the original. The two helpers carry
 * that round trip, and the expanding one makes checks of its own on the way. Other cases pin what
 * a round trip can't show: header fields, compressed size, the choice between equal matches, and
 * the errors for a wrong length. Random data comes from fixed seeds, so a failure can be repeated.
 */
#include "SzddEncoder.h"
#include "lz/SzddDecoder.h"
#include "lz/SzddFormat.h"
#include "lz/testing/ByteStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winlite::lz::testing::RandomBytes;
using winlite::lz::testing::StringSink;
using winlite::lz::testing::StringSource;

std::string Compress(const std::string& original, char missing = 'x')
{
    StringSink sink;
    mkdist::CompressSzdd({reinterpret_cast<const std::uint8_t*>(original.data()), original.size()}, missing, sink);
    return sink.bytes;
}

// Expands a whole compressed file with the library's decoder.
std::string Expand(const std::string& file)
{
    EXPECT_GE(file.size(), winlite::lz::kSzddHeaderSize);
    const auto header = winlite::lz::ParseSzddHeader(reinterpret_cast<const std::uint8_t*>(file.data()));
    const std::string data = file.substr(winlite::lz::kSzddHeaderSize);
    StringSource source(data);
    StringSink sink;
    winlite::lz::DecoderBuffers buffers;
    EXPECT_EQ(winlite::lz::DecodeSzddData(source, sink, header.expandedLength, buffers), winlite::lz::DecodeResult::complete);
    // The length in the header must also stay within the library's bound for this many compressed
    // bytes, which a correct round trip alone wouldn't show.
    EXPECT_LE(header.expandedLength, winlite::lz::MaxExpandedLength(data.size()));
    return sink.bytes;
}

TEST(SzddEncoder, EveryInputExpandsToItself)
{
    std::vector<std::string> inputs = {"", std::string(5000, '\0'), std::string(100000, ' '), RandomBytes(70000, 1)};
    // Half random bytes, then a run of 'a': size 5 gives two random bytes and "aaa". Inputs this
    // short end at many different points within a group of eight items.
    for (std::size_t size = 1; size <= 20; ++size)
        inputs.push_back(RandomBytes(size, static_cast<unsigned>(size)).substr(0, size / 2) + std::string(size - size / 2, 'a'));
    // Repeats at the window's far edge, and text with many near repeats.
    const std::string block = RandomBytes(4095, 2);
    // The block repeats at a distance of 4095, and the next input, built twice from one seed, at
    // exactly 4096.
    inputs.push_back(block + block + block.substr(0, 100));
    inputs.push_back(RandomBytes(4096, 3) + RandomBytes(4096, 3));
    std::string text;
    std::mt19937 random(4);
    static const char* const words[] = {"keypad ", "word ", "setup ", "files ", "install\r\n"};
    while (text.size() < 500000)
        text += words[random() % 5];
    inputs.push_back(text);
    for (const auto& input : inputs)
        EXPECT_TRUE(Expand(Compress(input)) == input) << "an input of " << input.size() << " bytes";
}

TEST(SzddEncoder, TheHeaderRecordsTheLengthAndTheMissingCharacter)
{
    const std::string file = Compress("hello", 'E');
    const auto header = winlite::lz::ParseSzddHeader(reinterpret_cast<const std::uint8_t*>(file.data()));
    EXPECT_TRUE(winlite::lz::StartsWithSzddMagic(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    EXPECT_EQ(header.mode, winlite::lz::kSzddModeA);
    EXPECT_EQ(header.missingChar, 'E');
    EXPECT_EQ(header.expandedLength, 5u);
    EXPECT_EQ(Compress("").size(), winlite::lz::kSzddHeaderSize);  // nothing but the header
}

TEST(SzddEncoder, RunsAndRepeatsShrink)
{
    // A match of 18 costs two bytes and a flag bit, so about 55,556 matches take some 118,000
    // bytes, under the limit of 125,000.
    EXPECT_LT(Compress(std::string(1000000, '\0')).size(), 1000000u / 8);
    const std::string block = RandomBytes(1000, 5);
    EXPECT_LT(Compress(block + block + block + block).size(), 1550u);  // the block as literals, its repeats as matches of 18
}

// A match that copies the bytes just written makes the decoder wait for its own writes.
TEST(SzddEncoder, OfTwoMatchesAsLongTheOneFurtherBackIsTaken)
{
    const std::string word = "abcdefgh";
    // The final word starts at offset 116, with copies at 0 and 108, so the candidates lie 116 and
    // 8 bytes back.
    const std::string input = word + RandomBytes(100, 6) + word + word;
    const std::string file = Compress(input);
    // Low byte F0 and high nibble F give position 0xFF0, which is 4080; the low nibble 5 is the
    // length less 3.
    EXPECT_EQ(Expand(file), input);
    // The last item copies the first word (ring position 4080, length 8), not the one 8 back.
    EXPECT_EQ(file.substr(file.size() - 2), "\xF0\xF5");
}

// Fed in pieces of any size, the stream writes what one piece writes, past the buffer's size too.
TEST(SzddEncoder, AStreamFedInPiecesWritesTheSameFile)
{
    std::string text;
    std::mt19937 random(6);
    static const char* const words[] = {"keypad ", "word ", "setup ", "files ", "install\r\n", "\t"};
    while (text.size() < 2'200'000)
        text += random() % 50 == 0 ? RandomBytes(30, static_cast<unsigned>(text.size())) : words[random() % 6];
    const std::string whole = Compress(text);
    // The text is a little longer than two pieces of 1 << 20, so even the largest size here takes
    // three calls to Feed.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7777}, std::size_t{1} << 20, (std::size_t{1} << 20) + 1}) {
        StringSink sink;
        mkdist::SzddStreamEncoder encoder(text.size(), 'x', sink);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        for (std::size_t at = 0; at < text.size(); at += piece)
            encoder.Feed({bytes + at, std::min(piece, text.size() - at)});
        encoder.Finish();
        EXPECT_TRUE(sink.bytes == whole) << "pieces of " << piece;
    }
    EXPECT_TRUE(Expand(whole) == text);
}

// Excess bytes are refused by Feed at once, a shortfall only by Finish, and a length above the
// maximum by the constructor.
TEST(SzddEncoder, AStreamRefusesMoreOrFewerBytesThanItsLength)
{
    StringSink sink;
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    mkdist::SzddStreamEncoder longer(3, 'x', sink);
    EXPECT_THROW(longer.Feed(bytes), std::length_error);
    mkdist::SzddStreamEncoder shorter(5, 'x', sink);
    shorter.Feed(bytes);
    EXPECT_THROW(shorter.Finish(), std::length_error);
    EXPECT_THROW(mkdist::SzddStreamEncoder(mkdist::kMaxSzddLength + 1, 'x', sink), std::length_error);
}

}  // namespace
