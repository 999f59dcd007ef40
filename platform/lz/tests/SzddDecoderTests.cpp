/*
 * Checks the SZDD decoder against streams worked out by hand and against the plain reference
 * decoder, on random valid streams and on arbitrary bytes. Decode feeds the data from memory,
 * whole or in short pieces, and collects what is written; ResultOf puts the reference's flags into
 * the decoder's terms so that output and result can both be compared. The parameterized tests run
 * once for each of the two ways of expanding. Random engines have fixed seeds, so a failing round
 * comes back on the next run.
 */
#include "ReferenceDecoder.h"
#include "Streams.h"
#include "SzddBuilder.h"
#include "lz/SzddDecoder.h"
#include "lz/SzddFormat.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using winlite::lz::DecodeResult;
using winlite::lz::DecoderBuffers;
using winlite::lz::testing::LzStream;
using winlite::lz::testing::PieceSource;
using winlite::lz::testing::ReferenceDecode;
using winlite::lz::testing::VectorSink;

// The output is kept for failed decodes as well, because what was expanded before the damage is
// compared too.
struct Decoded {
    std::string output;
    DecodeResult result;
    bool complete() const { return result == DecodeResult::complete; }
};

// The caller owns the buffers, so one set can serve many decodes and anything left over from an
// earlier one would show. A pieceSeed of 0 gives full reads; another value mixes in short ones.
Decoded Decode(const std::vector<std::uint8_t>& data, std::uint64_t length, DecoderBuffers& buffers, unsigned pieceSeed = 0)
{
    PieceSource source(data.data(), data.size(), pieceSeed);
    VectorSink sink;
    const DecodeResult result = winlite::lz::DecodeSzddData(source, sink, length, buffers);
    return {std::string(sink.bytes.begin(), sink.bytes.end()), result};
}

// The reference never sets both flags. With neither set, its data ended before the length was
// reached.
DecodeResult ResultOf(const winlite::lz::testing::ReferenceResult& expected)
{
    return expected.complete ? DecodeResult::complete : expected.overrun ? DecodeResult::overrun : DecodeResult::truncated;
}

TEST(SzddDecoder, HandMadeStreams)
{
    // Positions follow from a ring full of spaces that is first written at 4080. After 'x' the
    // write position is 4081, so a match from 4081 reads spaces not yet overwritten. With "ab" and
    // a match of 10 against a length of 5, three bytes of the match fit and seven are too many.
    struct Case {
        const char* name;
        LzStream stream;
        std::uint64_t length;
        std::string expected;
        DecodeResult result;
        // Taking one byte off leaves a lone control byte after "abcdefgh", or a match with just
        // the first of its two bytes; LzStream cannot build either by itself.
        std::size_t cut = 0;  // bytes taken off the stream's end
    } const cases[] = {
        {"literals", LzStream().Literals("abc"), 3, "abc", DecodeResult::complete},
        {"a match before any output reads the ring's spaces", LzStream().Match(0, 5), 5, "     ", DecodeResult::complete},
        {"a match at the write position reads the byte 4096 back", LzStream().Literal('x').Match(4081, 3), 4, "x   ",
         DecodeResult::complete},
        {"an overlapping match repeats its start", LzStream().Literals("ab").Match(4080, 7), 9, "ababababa", DecodeResult::complete},
        {"the longest match", LzStream().Literal('z').Match(4080, 18), 19, std::string(19, 'z'), DecodeResult::complete},
        {"eight items fill a control byte exactly", LzStream().Literals("abcdefgh"), 8, "abcdefgh", DecodeResult::complete},
        {"length 0 needs no data", LzStream(), 0, "", DecodeResult::complete},
        {"items after the length are damage", LzStream().Literals("abcdef"), 3, "abc", DecodeResult::overrun},
        {"a match that goes past the length is damage", LzStream().Literals("ab").Match(4080, 10), 5, "ababa", DecodeResult::overrun},
        {"a control byte after the length is damage", LzStream().Literals("abcdefgh").Literal('i'), 8, "abcdefgh",
         DecodeResult::overrun, 1},
        {"an empty file as mscompress writes it: a length of 0 and one literal", LzStream().Literal(0), 0, "",
         DecodeResult::complete},
        {"more than one literal after a length of 0 is damage", LzStream().Literals("ab"), 0, "", DecodeResult::overrun},
        {"a match after a length of 0 is damage", LzStream().Match(0, 3), 0, "", DecodeResult::overrun},
        {"no data", LzStream(), 1, "", DecodeResult::truncated},
        {"the data ends before the length", LzStream().Literals("abc"), 4, "abc", DecodeResult::truncated},
        {"the data ends inside a match", LzStream().Literals("ab").Match(4080, 3), 5, "ab", DecodeResult::truncated, 1},
    };
    DecoderBuffers buffers;
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = c.stream.Bytes();
        bytes.resize(bytes.size() - c.cut);
        const Decoded got = Decode(bytes, c.length, buffers);
        EXPECT_EQ(got.output, c.expected) << c.name;
        EXPECT_EQ(got.result, c.result) << c.name;
    }
}

// Streams of literals and of matches from anywhere in the ring, near and far, of every length.
std::vector<std::uint8_t> RandomStream(std::mt19937& engine, std::size_t items, std::uint64_t& length)
{
    const auto random = [&engine] { return static_cast<unsigned>(engine()); };
    LzStream stream;
    // Follows the decoder's write position, so that a distance back can be turned into a ring
    // position.
    unsigned ring = 4080;
    length = 0;
    for (std::size_t i = 0; i < items; ++i) {
        // Of eight kinds, 0 is a literal of any value, 1 and 2 are letters from a to d, 3 to 5 are
        // matches up to 20 bytes back, often overlapping their own output, and 6 and 7 reach back
        // as far as the whole ring.
        const unsigned kind = random() % 8;
        unsigned produced;
        if (kind < 3) {
            stream.Literal(static_cast<std::uint8_t>(kind == 0 ? random() : 'a' + random() % 4));
            produced = 1;
        } else {
            const unsigned distance = kind < 6 ? 1 + random() % 20 : 1 + random() % 4096;
            produced = 3 + random() % 16;
            // The unsigned subtraction may wrap, and the mask brings it back into the ring: at 5,
            // a distance of 20 gives 4081. A distance of 4096 gives the write position itself.
            stream.Match((ring - distance) & 4095, produced);
        }
        ring = (ring + produced) & 4095;
        length += produced;
    }
    return stream.Bytes();
}

// Groups of items are expanded side by side where the processor allows, or one item after the
// other: both ways give the same.
class SzddDecoderBothWays : public testing::TestWithParam<bool> {
protected:
    // The switch is global, so TearDown puts the default back for the tests that do not choose a
    // way.
    void SetUp() override { winlite::lz::SetItemByItemForTesting(GetParam()); }
    void TearDown() override { winlite::lz::SetItemByItemForTesting(false); }
};
INSTANTIATE_TEST_SUITE_P(, SzddDecoderBothWays, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "ItemByItem" : "SideBySide"; });

TEST_P(SzddDecoderBothWays, GivesWhatThePlainDecoderGivesAcrossBlocksAndPieces)
{
    std::mt19937 random(7);
    DecoderBuffers large;
    // Small buffers make items and matches straddle the ends of blocks, which the short streams
    // may not do in the default ones.
    DecoderBuffers small(4096, 4096);
    for (int round = 0; round < 40; ++round) {
        std::uint64_t length = 0;
        // Thirty short streams of up to 2999 items, then ten of 40000 to 79999.
        const std::size_t items = round < 30 ? random() % 3000 : 40000 + random() % 40000;
        auto stream = RandomStream(random, items, length);
        // The length still counts all the items, so the shortened stream ends too early and the
        // partial output has to agree as well.
        if (round % 5 == 4)
            stream.resize(stream.size() * 3 / 4);  // cut short
        const auto expected = ReferenceDecode(stream.data(), stream.size(), length);
        const std::string expectedText(expected.output.begin(), expected.output.end());
        for (DecoderBuffers* buffers : {&large, &small}) {
            const Decoded got = Decode(stream, length, *buffers, static_cast<unsigned>(round));
            ASSERT_EQ(got.result, ResultOf(expected)) << "round " << round;
            ASSERT_EQ(got.output, expectedText) << "round " << round;
        }
    }
}

// The page cache takes a write that starts and ends on its pages faster than one that does not.
TEST(SzddDecoder, TheSinkGetsWholeBlocksButTheLast)
{
    struct SizesSink : winlite::lz::testing::VectorSink {
        void Write(const std::uint8_t* data, std::size_t size) override
        {
            sizes.push_back(size);
            VectorSink::Write(data, size);
        }
        std::vector<std::size_t> sizes;
    };
    std::mt19937 random(5);
    std::uint64_t length = 0;
    const auto stream = RandomStream(random, 60000, length);
    const auto expected = ReferenceDecode(stream.data(), stream.size(), length);
    // The second size is the one that the writes below must have, even though the source now and
    // then gives short pieces.
    DecoderBuffers buffers(4096, 8192);
    PieceSource source(stream.data(), stream.size(), 3);
    SizesSink sink;
    ASSERT_EQ(winlite::lz::DecodeSzddData(source, sink, length, buffers), DecodeResult::complete);
    EXPECT_EQ(sink.bytes, expected.output);
    // Guards the loop below, which would pass without checking anything if there were a single
    // write.
    ASSERT_GT(sink.sizes.size(), 10u);
    for (std::size_t i = 0; i + 1 < sink.sizes.size(); ++i)
        EXPECT_EQ(sink.sizes[i], 8192u) << "write " << i;
}

TEST_P(SzddDecoderBothWays, ArbitraryBytesDecodeAsThePlainDecoderSays)
{
    std::mt19937 random(11);
    DecoderBuffers buffers(4096, 4096);
    for (int round = 0; round < 200; ++round) {
        // Any bytes form a readable stream, since a match's 12-bit position covers exactly the
        // 4096 bytes of the ring. The length is drawn separately and may fall short of what the
        // data gives or lie beyond it.
        std::vector<std::uint8_t> bytes(random() % 3000);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        const std::uint64_t length = random() % 30000;
        const auto expected = ReferenceDecode(bytes.data(), bytes.size(), length);
        const Decoded got = Decode(bytes, length, buffers, static_cast<unsigned>(round));
        ASSERT_EQ(got.result, ResultOf(expected)) << "round " << round;
        ASSERT_EQ(got.output, std::string(expected.output.begin(), expected.output.end())) << "round " << round;
    }
}

TEST(SzddDecoder, TheLengthCheckAllowsExactlyWhatTheDataCanGive)
{
    DecoderBuffers buffers;
    for (std::size_t size = 0; size <= 40; ++size) {
        // Each group: a control byte of matches only, then as many longest matches as fit, and a
        // literal in the last odd byte.
        LzStream stream;
        // Counts the bytes as LzStream will lay them out. For a size of 4: a control byte, a match
        // of two bytes and a literal, giving 18 + 1 = 19.
        std::size_t used = 0;
        std::size_t items = 0;
        while (used < size) {
            if (items % 8 == 0)
                ++used;  // the control byte
            if (used + 2 <= size) {
                stream.Match(4080, 18);
                used += 2;
            } else if (used + 1 <= size) {
                stream.Literal('x');
                used += 1;
            }
            ++items;
        }
        const auto& bytes = stream.Bytes();
        // The stream's own size is used because it can be one less than `size`: at 18, the last
        // byte would be a control byte with no item after it, and LzStream adds none until an item
        // comes.
        const std::uint64_t most = winlite::lz::MaxExpandedLength(bytes.size());
        EXPECT_TRUE(Decode(bytes, most, buffers).complete()) << size;
        // One byte more than the limit can't be had even from the densest stream, so the bound is
        // exact and not merely large enough.
        EXPECT_FALSE(Decode(bytes, most + 1, buffers).complete()) << size;
    }
}

}  // namespace
