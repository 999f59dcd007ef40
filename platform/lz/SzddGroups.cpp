#include "lz/SzddGroups.h"

#include "lz/SzddItems.h"

#include <array>
#include <atomic>

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

namespace winlite::lz::szdd {
namespace {

std::atomic<bool> g_itemByItem{false};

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

#if defined(__x86_64__)
// For each control byte, the byte shuffle that brings item k's two bytes, from the sixteen after
// the control byte, to 16-bit lane k (a literal's one byte, the high byte zero).
struct alignas(16) ByteShuffle {
    std::uint8_t index[16];
};
constexpr std::array<ByteShuffle, 256> MakeItemGathers()
{
    std::array<ByteShuffle, 256> gathers{};
    for (unsigned control = 0; control < 256; ++control) {
        for (unsigned item = 0; item < 8; ++item) {
            const unsigned at = kGroupLayout.itemAt[control][item] - 1u;
            gathers[control].index[2 * item] = static_cast<std::uint8_t>(at);
            gathers[control].index[2 * item + 1] = (control >> item & 1) ? 0x80 : static_cast<std::uint8_t>(at + 1);
        }
    }
    return gathers;
}
constexpr std::array<ByteShuffle, 256> kItemGathers = MakeItemGathers();

// For a copy from `period` bytes back (1 to 16; 16 stands for any further), the byte shuffle that
// repeats its first `period` bytes over sixteen: a match that overlaps its own output is then
// copied in one step, with no branch on how near it is, as a byte-by-byte copy through the
// ring would give it.
constexpr std::array<ByteShuffle, 17> MakeRepeats()
{
    std::array<ByteShuffle, 17> repeats{};
    for (unsigned period = 1; period <= 16; ++period) {
        for (unsigned i = 0; i < 16; ++i)
            repeats[period].index[i] = static_cast<std::uint8_t>(i % period);
    }
    return repeats;
}
constexpr std::array<ByteShuffle, 17> kRepeats = MakeRepeats();

bool HasShuffles()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Copies a group of eight literals at once and moves past it; false for any other group.
[[gnu::always_inline]] inline bool CopiedEightLiterals(const std::uint8_t*& in, std::uint8_t*& out)
{
    if (*in != 0xFF)
        return false;
    Copy8(out, in + 1);
    in += 9;
    out += 8;
    return true;
}

// One item after the other.
void ExpandItemByItem(const std::uint8_t*& inPos, const std::uint8_t* inEnd, std::uint8_t*& outPos, const std::uint8_t* outEnd)
{
    const std::uint8_t* in = inPos;
    std::uint8_t* out = outPos;
    while (inEnd - in >= kGroupRead && outEnd - out >= kGroupOutput) {
        if (CopiedEightLiterals(in, out))
            continue;
        const unsigned control = *in;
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
    inPos = in;
    outPos = out;
}

#if defined(__x86_64__)
// The same as ExpandItemByItem, with the places, lengths and sources of a group's eight items
// worked out side by side in vector registers; then each is copied as there, sixteen bytes in
// one shuffle whatever its distance, and only a match longer than 16 by a way of its own. The
// source of each item is kept as its distance from the output position, which fits in 32 bits
// as the input and output buffers are one allocation.
[[gnu::target("ssse3")]] void ExpandSideBySide(const std::uint8_t*& inPos, const std::uint8_t* inEnd, std::uint8_t*& outPos, const std::uint8_t* outEnd)
{
    const std::uint8_t* in = inPos;
    std::uint8_t* out = outPos;
    const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    const __m128i one = _mm_set1_epi16(1);
    while (inEnd - in >= kGroupRead && outEnd - out >= kGroupOutput) {
        if (CopiedEightLiterals(in, out))
            continue;
        const unsigned control = *in;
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
        const auto longMatches = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi16(length, _mm_set1_epi16(16))));
        // A literal's byte, in the input, is as far as can be.
        const __m128i sixteen = _mm_set1_epi16(16);
        const __m128i period =
            _mm_or_si128(_mm_andnot_si128(literal, _mm_min_epi16(_mm_add_epi16(back, one), sixteen)), _mm_and_si128(literal, sixteen));
        // From the output position: start - 1 - back for a match, the byte in the input for a literal.
        const __m128i fromMatch = _mm_sub_epi16(_mm_sub_epi16(start, one), back);
        const __m128i itemAt = _mm_add_epi16(_mm_and_si128(gather, _mm_set1_epi16(0xFF)), one);
        const __m128i inputFromOutput = _mm_set1_epi32(static_cast<int>(in - out));
        alignas(16) std::uint16_t starts[8];
        alignas(16) std::uint16_t periods[8];
        alignas(16) std::int32_t from[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(starts), start);
        _mm_store_si128(reinterpret_cast<__m128i*>(periods), period);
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
            if (longMatches & (1u << (2 * item))) [[unlikely]] {
                alignas(16) std::uint16_t lengths[8];
                _mm_store_si128(reinterpret_cast<__m128i*>(lengths), length);
                CopyMatch(to, static_cast<std::size_t>(to - source), lengths[item]);
            } else {
                const __m128i repeat = _mm_load_si128(reinterpret_cast<const __m128i*>(kRepeats[periods[item]].index));
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(bytes, repeat));
            }
        }
        out += static_cast<unsigned>(_mm_extract_epi16(end, 7));
        in += kGroupLayout.size[control];
    }
    inPos = in;
    outPos = out;
}
#endif

}  // namespace

void ExpandGroups(const std::uint8_t*& in, const std::uint8_t* inEnd, std::uint8_t*& out, const std::uint8_t* outEnd)
{
#if defined(__x86_64__)
    if (HasShuffles() && !g_itemByItem.load(std::memory_order_relaxed)) {
        ExpandSideBySide(in, inEnd, out, outEnd);
        return;
    }
#endif
    ExpandItemByItem(in, inEnd, out, outEnd);
}

void SetItemByItem(bool itemByItem) { g_itemByItem = itemByItem; }

}  // namespace winlite::lz::szdd
