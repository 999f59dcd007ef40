// Fuzz target of the SZDD decoder. The input is the expanded length (three bytes, little-endian,
// cut to 20 bits), a byte that sets how the data is handed over in pieces (its high bit: groups
// expanded one item after the other, not side by side), and the LZ data. The
// decoder, with small buffers so that its block edges are crossed often, must give exactly
// what the plain reference decoder gives, and must never find a whole length in less data than
// the length check allows. Built for libFuzzer as lz_fuzz (with Clang), and replayed over the
// seed corpus by the library's tests.

#include "ReferenceDecoder.h"
#include "Streams.h"
#include "lz/SzddDecoder.h"
#include "lz/SzddFormat.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::uint32_t length = (data[0] | data[1] << 8 | static_cast<std::uint32_t>(data[2]) << 16) & 0xFFFFFu;
    const unsigned pieceSeed = data[3] & 0x7Fu;  // 0: whole reads
    winlite::lz::SetItemByItemForTesting((data[3] & 0x80u) != 0);
    const std::uint8_t* lz = data + 4;
    const std::size_t lzSize = size - 4;

    winlite::lz::DecoderBuffers buffers(4096, 4096);
    winlite::lz::testing::PieceSource source(lz, lzSize, pieceSeed);
    winlite::lz::testing::VectorSink sink;
    const auto result = winlite::lz::DecodeSzddData(source, sink, length, buffers);

    const auto expected = winlite::lz::testing::ReferenceDecode(lz, lzSize, length);
    Require((result == winlite::lz::DecodeResult::complete) == expected.complete);
    Require((result == winlite::lz::DecodeResult::overrun) == expected.overrun);
    Require(sink.bytes == expected.output);
    if (expected.complete)
        Require(length <= winlite::lz::MaxExpandedLength(lzSize));
    return 0;
}
