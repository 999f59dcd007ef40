#pragma once
// How one item of SZDD's LZ data is read and copied, for the decoder's checked way and its fast
// group loops. Internal to the decoder.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace winlite::lz::szdd {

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

// Turns the match read into a copy of the byte at `in` when the item is a literal, by
// conditional moves where the processor has them: the compiler, left to itself, brings
// the branch back.
[[gnu::always_inline]] inline void MakeLiteralIf(unsigned control, unsigned literalBit, const std::uint8_t* in, const std::uint8_t*& from,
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

[[gnu::always_inline]] inline Item ReadItem(const std::uint8_t* in, const std::uint8_t* out, unsigned control, unsigned literalBit)
{
    const unsigned position = in[0] | ((in[1] & 0xF0u) << 4);
    // The ring position `back` + 1 bytes back; 4096 back is the output position itself.
    std::size_t back = (static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(out)) - 1 - position) & (kWindowSize - 1);
    const std::uint8_t* from = out - 1 - back;
    unsigned length = (in[1] & 0x0Fu) + 3;
    MakeLiteralIf(control, literalBit, in, from, back, length);
    return {from, back, length};
}

}  // namespace winlite::lz::szdd
