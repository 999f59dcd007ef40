#include "lz/SzddDecoder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

namespace winlite::lz {
namespace {

constexpr std::size_t kWindowSize = 4096;
constexpr std::uint32_t kFirstRingPosition = kWindowSize - 16;
// A control byte and the most its eight items can take and give. A literal is read as eight or
// sixteen bytes from where it stands, so a group reads at most this far into the input.
constexpr std::ptrdiff_t kGroupInput = 1 + 8 * 2;
constexpr std::ptrdiff_t kGroupRead = kGroupInput + 15;
constexpr std::ptrdiff_t kGroupOutput = 8 * 18;
// A match that starts just before the output's end may write 24 bytes from there.
constexpr std::size_t kOutputSlack = 64;
constexpr unsigned kNoControlBits = 1;  // the marker bit alone: the next byte is a control byte

// For each control byte, where each of its eight items starts, counted from the control byte,
// and where the group ends: the items' places do not wait for one another.
struct GroupLayout {
    std::uint8_t itemAt[256][8];
    std::uint8_t size[256];
};
constexpr GroupLayout MakeGroupLayout()
{
    GroupLayout layout{};
    for (unsigned control = 0; control < 256; ++control) {
        unsigned at = 1;
        for (unsigned item = 0; item < 8; ++item) {
            layout.itemAt[control][item] = static_cast<std::uint8_t>(at);
            at += (control >> item & 1) ? 1 : 2;
        }
        layout.size[control] = static_cast<std::uint8_t>(at);
    }
    return layout;
}
constexpr GroupLayout kGroupLayout = MakeGroupLayout();

std::atomic<bool> g_itemByItem{false};

#if defined(__x86_64__)
// For each control byte, the byte shuffle that brings item k's two bytes, from the sixteen after
// the control byte, to 16-bit lane k (a literal's one byte, the high byte zero).
struct alignas(16) ItemGather {
    std::uint8_t index[16];
};
constexpr std::array<ItemGather, 256> MakeItemGathers()
{
    std::array<ItemGather, 256> gathers{};
    for (unsigned control = 0; control < 256; ++control) {
        for (unsigned item = 0; item < 8; ++item) {
            const unsigned at = kGroupLayout.itemAt[control][item] - 1u;
            gathers[control].index[2 * item] = static_cast<std::uint8_t>(at);
            gathers[control].index[2 * item + 1] = (control >> item & 1) ? 0x80 : static_cast<std::uint8_t>(at + 1);
        }
    }
    return gathers;
}
constexpr std::array<ItemGather, 256> kItemGathers = MakeItemGathers();

bool HasShuffles()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// The low twelve bits of an address.
inline std::uint32_t RingOf(const std::uint8_t* address)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address)) & (kWindowSize - 1);
}

inline void Copy8(std::uint8_t* to, const std::uint8_t* from)
{
    std::uint64_t chunk;
    std::memcpy(&chunk, from, sizeof chunk);
    std::memcpy(to, &chunk, sizeof chunk);
}

// For a match whose distance d is below 8: the mask of its first d bytes, and the factor that
// repeats them over eight bytes (their sum has no carries, so the product is the repetition).
constexpr std::uint64_t kNearMask[8] = {0, 0, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};
constexpr std::uint64_t kNearSpread[8] = {0,
                                          0,  // a run of one byte has a way of its own
                                          0x0001000100010001ull,
                                          0x0001000001000001ull,
                                          0x0000000100000001ull,
                                          0x0000010000000001ull,
                                          0x0001000000000001ull,
                                          0x0100000000000001ull};

// The turn, in bits, that makes the next eight bytes of a pattern of period d from these eight:
// each byte moves down by 8 mod d places.
constexpr unsigned NearShift(std::size_t distance) { return 8 * static_cast<unsigned>(8 % distance); }

// Copies a match of 3 to 18 bytes that starts `distance` (1 to 4096) bytes back; it may write up
// to 24 bytes whatever its length. Overlapping matches repeat their start, as a byte-by-byte
// copy through the ring does: eight bytes at a time are right when they lie eight or more
// back. The copies go through general registers, whose stores the next match's loads can take
// straight from the store buffer. The third eight bytes are written only for the few matches
// longer than 16: each store left out spares the store buffer, and a later match that reads
// near the output position stalls less often on stores of mixed extent not yet written back.
[[gnu::always_inline]] inline void CopyMatch(std::uint8_t* out, std::size_t distance, unsigned length)
{
    const std::uint8_t* from = out - distance;
    if (distance >= 8) [[likely]] {
        Copy8(out, from);
        Copy8(out + 8, from + 8);
        if (length > 16)
            Copy8(out + 16, from + 16);
        return;
    }
    // A near match repeats its first `distance` bytes. They are spread over eight bytes in a
    // register, and the next eight follow by a turn of that pattern, so that a match costs the
    // same few steps whatever its distance and length: a loop byte by byte ends on a jump that
    // word lists, full of near matches, guess wrong, and bytes stored one by one would stall
    // the loads that read them back.
    if (distance == 1) {
        // A run of one byte (zeros, padding) reads that byte alone, which the store that wrote
        // it hands over at once; a wider read would wait for several stores to be written back.
        const std::uint64_t run = from[0] * 0x0101010101010101ull;
        std::memcpy(out, &run, sizeof run);
        std::memcpy(out + 8, &run, sizeof run);
        std::memcpy(out + 16, &run, sizeof run);
        return;
    }
    const unsigned shift = NearShift(distance);
    std::uint64_t pattern;
    std::memcpy(&pattern, from, sizeof pattern);
    pattern = (pattern & kNearMask[distance]) * kNearSpread[distance];
    for (int part = 0; part < 3; ++part) {
        std::memcpy(out + 8 * part, &pattern, sizeof pattern);
        pattern = pattern >> shift | pattern << (8 * distance - shift);
    }
}

// The compressed data, read block by block into the input buffer.
class Input {
public:
    Input(ByteSource& source, std::uint8_t* buffer, std::size_t capacity)
        : m_source(source), m_buffer(buffer), m_capacity(capacity), m_pos(buffer), m_end(buffer)
    {
    }

    std::ptrdiff_t Available() const noexcept { return m_end - m_pos; }
    // Makes at least `count` bytes available unless the data ends first; answers whether
    // they are.
    bool Ensure(std::ptrdiff_t count)
    {
        if (Available() >= count)
            return true;
        if (m_ended)
            return false;
        const auto kept = static_cast<std::size_t>(Available());
        std::memmove(m_buffer, m_pos, kept);
        m_pos = m_buffer;
        m_end = m_buffer + kept;
        while (Available() < count) {
            const std::size_t got = m_source.Read(m_end, m_capacity - static_cast<std::size_t>(m_end - m_buffer));
            if (got == 0) {
                m_ended = true;
                return false;
            }
            m_end += got;
        }
        return true;
    }

    const std::uint8_t*& Pos() noexcept { return m_pos; }
    const std::uint8_t* End() const noexcept { return m_end; }

private:
    ByteSource& m_source;
    std::uint8_t* m_buffer;
    std::size_t m_capacity;
    const std::uint8_t* m_pos;
    std::uint8_t* m_end;
    bool m_ended = false;
};

// The output buffer is the window: the 4096 bytes before the output position are the last
// bytes expanded (spaces before the first), so a match is a copy from `distance` bytes back. The
// output position stands at an address whose low twelve bits are its ring position, so that
// a match's place in the ring leads straight to the bytes it copies.
class Expander {
public:
    Expander(ByteSource& source, ByteSink& sink, std::uint64_t expandedLength, DecoderBuffers& buffers)
        : m_input(source, buffers.Input(), buffers.InputSize()),
          m_sink(sink),
          m_ringStart(AlignedToTheRing(buffers.Output()) + kWindowSize),
          m_blockSize(buffers.OutputSize()),
          m_blockStart(m_ringStart + kFirstRingPosition),
          m_out(m_blockStart),
          m_length(expandedLength),
          m_pending(expandedLength)
    {
        std::memset(m_blockStart - kWindowSize, ' ', kWindowSize);
    }

    DecodeResult Run()
    {
        for (;;) {
            std::uint8_t* const outEnd = m_blockStart + static_cast<std::size_t>(std::min<std::uint64_t>(m_blockSize, m_pending));
            while (m_out < outEnd) {
                if (m_control == kNoControlBits && outEnd - m_out >= kGroupOutput && m_input.Ensure(kGroupRead))
                    ExpandGroupsTheFastestWay(outEnd);
                if (m_out < outEnd && !ExpandItem()) {
                    Flush();
                    return DecodeResult::truncated;
                }
            }
            if (Flush())
                return EndsAtTheLength() ? DecodeResult::complete : DecodeResult::overrun;
        }
    }

private:
    static std::uint8_t* AlignedToTheRing(std::uint8_t* address)
    {
        return address + ((kWindowSize - RingOf(address)) & (kWindowSize - 1));
    }

    void ExpandGroupsTheFastestWay(const std::uint8_t* outEnd)
    {
#if defined(__x86_64__)
        if (HasShuffles() && !g_itemByItem.load(std::memory_order_relaxed)) {
            ExpandGroupsSideBySide(outEnd);
            return;
        }
#endif
        ExpandGroups(outEnd);
    }

    // Whole groups without bounds checks, while what a group may read is there and its most
    // output fits before outEnd; a group of eight literals is copied at once.
    void ExpandGroups(const std::uint8_t* outEnd)
    {
        const std::uint8_t* in = m_input.Pos();
        const std::uint8_t* const inEnd = m_input.End();
        std::uint8_t* out = m_out;
        while (inEnd - in >= kGroupRead && outEnd - out >= kGroupOutput) {
            const unsigned control = *in;
            if (control == 0xFF) {
                Copy8(out, in + 1);
                in += 9;
                out += 8;
                continue;
            }
            const std::uint8_t* const itemAt = kGroupLayout.itemAt[control];
#pragma GCC unroll 8
            for (int item = 0; item < 8; ++item) {
                const Item next = ReadItem(in + itemAt[item], out, control, 1u << item);
                if (next.back < 7) [[unlikely]] {
                    CopyMatch(out, next.back + 1, next.length);
                } else {
                    Copy8(out, next.from);
                    Copy8(out + 8, next.from + 8);
                    if (next.length > 16)
                        Copy8(out + 16, next.from + 16);
                }
                out += next.length;
            }
            in += kGroupLayout.size[control];
        }
        m_input.Pos() = in;
        m_out = out;
    }

#if defined(__x86_64__)
    // The same as ExpandGroups, with the places, lengths and sources of a group's eight items
    // worked out side by side in vector registers; then each is copied as there. The source of
    // each item is kept as its distance from the output position, which fits in 32 bits as the
    // input and output buffers are one allocation.
    [[gnu::target("ssse3")]] void ExpandGroupsSideBySide(const std::uint8_t* outEnd)
    {
        const std::uint8_t* in = m_input.Pos();
        const std::uint8_t* const inEnd = m_input.End();
        std::uint8_t* out = m_out;
        const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
        const __m128i one = _mm_set1_epi16(1);
        while (inEnd - in >= kGroupRead && outEnd - out >= kGroupOutput) {
            const unsigned control = *in;
            if (control == 0xFF) {
                Copy8(out, in + 1);
                in += 9;
                out += 8;
                continue;
            }
            const __m128i gather = _mm_load_si128(reinterpret_cast<const __m128i*>(kItemGathers[control].index));
            const __m128i two = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 1)), gather);
            const __m128i literal = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<short>(control)), bits), bits);
            const __m128i matchLength = _mm_add_epi16(_mm_and_si128(_mm_srli_epi16(two, 8), _mm_set1_epi16(0x0F)), _mm_set1_epi16(3));
            const __m128i length = _mm_or_si128(_mm_andnot_si128(literal, matchLength), _mm_and_si128(literal, one));
            const __m128i position =
                _mm_or_si128(_mm_and_si128(two, _mm_set1_epi16(0xFF)), _mm_and_si128(_mm_srli_epi16(two, 4), _mm_set1_epi16(0xF00)));
            __m128i end = _mm_add_epi16(length, _mm_slli_si128(length, 2));
            end = _mm_add_epi16(end, _mm_slli_si128(end, 4));
            end = _mm_add_epi16(end, _mm_slli_si128(end, 8));
            const __m128i start = _mm_sub_epi16(end, length);
            const auto ringBefore = static_cast<short>(reinterpret_cast<std::uintptr_t>(out) - 1);
            const __m128i back =
                _mm_and_si128(_mm_sub_epi16(_mm_add_epi16(_mm_set1_epi16(ringBefore), start), position), _mm_set1_epi16(kWindowSize - 1));
            const __m128i nearMatch = _mm_andnot_si128(literal, _mm_cmplt_epi16(back, _mm_set1_epi16(7)));
            const __m128i longMatch = _mm_cmpgt_epi16(length, _mm_set1_epi16(16));
            const auto special = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(nearMatch, longMatch)));
            // From the output position: start - 1 - back for a match, the byte in the input for a literal.
            const __m128i fromMatch = _mm_sub_epi16(_mm_sub_epi16(start, one), back);
            const __m128i itemAt = _mm_add_epi16(_mm_and_si128(gather, _mm_set1_epi16(0xFF)), one);
            const __m128i inputFromOutput = _mm_set1_epi32(static_cast<int>(in - out));
            alignas(16) std::uint16_t starts[8];
            alignas(16) std::int32_t from[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(starts), start);
            for (int half = 0; half < 2; ++half) {
                const __m128i wideLiteral = half ? _mm_unpackhi_epi16(literal, literal) : _mm_unpacklo_epi16(literal, literal);
                const __m128i wideMatch = _mm_srai_epi32(half ? _mm_unpackhi_epi16(fromMatch, fromMatch) : _mm_unpacklo_epi16(fromMatch, fromMatch), 16);
                const __m128i wideAt = half ? _mm_unpackhi_epi16(itemAt, _mm_setzero_si128()) : _mm_unpacklo_epi16(itemAt, _mm_setzero_si128());
                const __m128i fromInput = _mm_add_epi32(inputFromOutput, wideAt);
                _mm_store_si128(reinterpret_cast<__m128i*>(from + 4 * half),
                                _mm_or_si128(_mm_andnot_si128(wideLiteral, wideMatch), _mm_and_si128(wideLiteral, fromInput)));
            }
#pragma GCC unroll 8
            for (int item = 0; item < 8; ++item) {
                std::uint8_t* const to = out + starts[item];
                const std::uint8_t* const source = out + from[item];
                if (special & (1u << (2 * item))) [[unlikely]] {
                    alignas(16) std::uint16_t lengths[8];
                    _mm_store_si128(reinterpret_cast<__m128i*>(lengths), length);
                    CopyMatch(to, static_cast<std::size_t>(to - source), lengths[item]);
                } else {
                    Copy8(to, source);
                    Copy8(to + 8, source + 8);
                }
            }
            out += static_cast<unsigned>(_mm_extract_epi16(end, 7));
            in += kGroupLayout.size[control];
        }
        m_input.Pos() = in;
        m_out = out;
    }
#endif

    // Where an item's bytes come from, found without a branch on whether it is a literal or a
    // match: in most text the order of the two follows no pattern that a processor learns, and
    // each wrong guess costs more than working out both. A literal is taken as a copy of one
    // byte from the input, far from the output, so it is never a near match. The item is a
    // literal when `control` has bit `literalBit`.
    struct Item {
        const std::uint8_t* from;
        std::size_t back;  // the distance less one
        unsigned length;
    };
    [[gnu::always_inline]] static Item ReadItem(const std::uint8_t* in, const std::uint8_t* out, unsigned control, unsigned literalBit)
    {
        const unsigned position = in[0] | ((in[1] & 0xF0u) << 4);
        // The ring position `back` + 1 bytes back; 4096 back is the output position itself.
        std::size_t back = (static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(out)) - 1 - position) & (kWindowSize - 1);
        const std::uint8_t* from = out - 1 - back;
        unsigned length = (in[1] & 0x0Fu) + 3;
        MakeLiteralIf(control, literalBit, in, from, back, length);
        return {from, back, length};
    }

    // Turns the match read into a copy of the byte at `in` when the item is a literal, by
    // conditional moves where the processor has them: the compiler, left to itself, brings
    // the branch back.
    [[gnu::always_inline]] static void MakeLiteralIf(unsigned control, unsigned literalBit, const std::uint8_t* in, const std::uint8_t*& from,
                                                     std::size_t& back, unsigned& length)
    {
#if defined(__x86_64__)
        const std::size_t farBack = 15;
        const unsigned one = 1;
        asm("test %[bit], %[control]\n\t"
            "cmovnz %[in], %[from]\n\t"
            "cmovnz %[far], %[back]\n\t"
            "cmovnz %[one], %[length]"
            : [from] "+r"(from), [back] "+r"(back), [length] "+r"(length)
            : [control] "r"(control), [bit] "ri"(literalBit), [in] "r"(in), [far] "r"(farBack), [one] "r"(one)
            : "cc");
#else
        std::uintptr_t literal = 0 - std::uintptr_t{(control & literalBit) != 0};  // all ones for a literal
        asm("" : "+r"(literal));  // hidden from the optimizer, which would bring the branch back
        const auto fromMatch = reinterpret_cast<std::uintptr_t>(from);
        from = reinterpret_cast<const std::uint8_t*>(fromMatch ^ ((fromMatch ^ reinterpret_cast<std::uintptr_t>(in)) & literal));
        back |= literal & 15;
        length = 1 + ((length - 1) & ~static_cast<unsigned>(literal));
#endif
    }

    // One item with every bound checked; false when the data ends before it.
    bool ExpandItem()
    {
        if (m_control == kNoControlBits) {
            if (!m_input.Ensure(1))
                return false;
            m_control = *m_input.Pos()++ | 0x100u;
        }
        const bool literal = (m_control & 1) != 0;
        m_control >>= 1;
        if (!m_input.Ensure(literal ? 1 : 2))
            return false;
        const std::uint8_t*& in = m_input.Pos();
        if (literal) {
            *m_out++ = *in++;
            return true;
        }
        const Item match = ReadItem(in, m_out, 0, 1);
        CopyMatch(m_out, match.back + 1, match.length);
        in += 2;
        m_out += match.length;
        return true;
    }

    // After the whole length: the last item ended exactly there and no data follows it.
    bool EndsAtTheLength()
    {
        if (m_out != m_lengthEnd)
            return false;
        if (m_length == 0)
            return IsEmptyFilePadding();
        return !m_input.Ensure(1);
    }

    // Debian's mscompress writes an empty file as a length of 0 followed by a group of one
    // literal; that much, and no more, is taken as padding.
    bool IsEmptyFilePadding()
    {
        if (m_input.Ensure(3))
            return false;
        const std::ptrdiff_t left = m_input.Available();
        return left <= 1 || (*m_input.Pos() & 1) != 0;
    }

    // Hands the expanded block to the sink, a whole block at a time, so that each write the
    // sink makes starts at a multiple of the block size in the file (the kernel's page cache
    // takes whole pages faster); true when the whole length has gone. Otherwise the block's
    // last 4096 bytes become the window for the next, which starts where the ring position
    // stays the same, with the bytes expanded past the block's end.
    bool Flush()
    {
        const std::uint64_t whole = std::min<std::uint64_t>(m_blockSize, m_pending);
        const auto produced = std::min<std::uint64_t>(static_cast<std::uint64_t>(m_out - m_blockStart), whole);
        if (produced > 0)
            m_sink.Write(m_blockStart, static_cast<std::size_t>(produced));
        m_pending -= produced;
        std::uint8_t* const end = m_blockStart + produced;
        if (m_pending == 0) {
            m_lengthEnd = end;
            return true;
        }
        const auto carried = static_cast<std::size_t>(m_out - end);
        std::uint8_t* const next = m_ringStart + RingOf(end);
        std::memmove(next - kWindowSize, end - kWindowSize, kWindowSize + carried);
        m_blockStart = next;
        m_out = next + carried;
        return false;
    }

    Input m_input;
    ByteSink& m_sink;
    std::uint8_t* const m_ringStart;  // an address of ring position 0, 4096 bytes in
    const std::size_t m_blockSize;
    std::uint8_t* m_blockStart;
    std::uint8_t* m_out;
    const std::uint64_t m_length;
    std::uint64_t m_pending;  // expanded bytes not yet handed to the sink
    const std::uint8_t* m_lengthEnd = nullptr;  // where the length ended, in the last block
    unsigned m_control = kNoControlBits;  // the control bits still to use, above a marker bit
};

}  // namespace

DecoderBuffers::DecoderBuffers(std::size_t inputSize, std::size_t outputSize)
    : m_inputSize(std::clamp(inputSize, kWindowSize, kMostBufferSize)),
      m_outputSize(std::clamp(outputSize, kWindowSize, kMostBufferSize)),
      // The output has room to align the ring, the window before it, and a block that starts
      // anywhere in its first 4096 bytes.
      m_memory(std::make_unique_for_overwrite<std::uint8_t[]>(m_inputSize + 3 * kWindowSize + m_outputSize + kOutputSlack))
{
}

void SetItemByItemForTesting(bool itemByItem) { g_itemByItem = itemByItem; }

DecodeResult DecodeSzddData(ByteSource& source, ByteSink& sink, std::uint64_t expandedLength, DecoderBuffers& buffers)
{
    return Expander(source, sink, expandedLength, buffers).Run();
}

}  // namespace winlite::lz
