#pragma once
// The layout of an SZDD compressed file: a header of 14 bytes, then the LZ data.
//
//     offset 0   8 bytes   the magic
//     offset 8   1 byte    the compression mode; 'A' is the only one there is
//     offset 9   1 byte    the character that the compressed file's name lacks, or 0
//     offset 10  4 bytes   the length of the expanded data, little-endian

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace winlite::lz {

inline constexpr std::array<std::uint8_t, 8> kSzddMagic = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
inline constexpr std::size_t kSzddHeaderSize = 14;
inline constexpr std::uint8_t kSzddModeA = 0x41;

struct SzddHeader {
    std::uint8_t mode = kSzddModeA;
    char missingChar = 0;  // the original name's last character; 0 when none was recorded
    std::uint32_t expandedLength = 0;
};

// Whether the `size` bytes at `data` begin with the whole magic.
inline bool StartsWithSzddMagic(const std::uint8_t* data, std::size_t size)
{
    return size >= kSzddMagic.size() && std::equal(kSzddMagic.begin(), kSzddMagic.end(), data);
}

// The header in the first kSzddHeaderSize bytes at `data` (the magic is not looked at).
inline SzddHeader ParseSzddHeader(const std::uint8_t* data)
{
    SzddHeader header;
    header.mode = data[8];
    header.missingChar = static_cast<char>(data[9]);
    header.expandedLength = static_cast<std::uint32_t>(data[10]) | static_cast<std::uint32_t>(data[11]) << 8 |
                            static_cast<std::uint32_t>(data[12]) << 16 | static_cast<std::uint32_t>(data[13]) << 24;
    return header;
}

// Writes the magic and the header into the kSzddHeaderSize bytes at `out`.
inline void WriteSzddHeader(const SzddHeader& header, std::uint8_t* out)
{
    std::copy(kSzddMagic.begin(), kSzddMagic.end(), out);
    out[8] = header.mode;
    out[9] = static_cast<std::uint8_t>(header.missingChar);
    for (int i = 0; i < 4; ++i)
        out[10 + i] = static_cast<std::uint8_t>(header.expandedLength >> (8 * i));
}

// The longest output that `dataSize` bytes of LZ data can give: every control byte followed
// by eight matches of two bytes that give 18 bytes each.
inline constexpr std::uint64_t MaxExpandedLength(std::uint64_t dataSize)
{
    constexpr std::uint64_t groupInput = 1 + 8 * 2;
    constexpr std::uint64_t groupOutput = 8 * 18;
    const std::uint64_t rest = dataSize % groupInput;
    const std::uint64_t restOutput = rest == 0 ? 0 : (rest - 1) / 2 * 18 + (rest - 1) % 2;
    return dataSize / groupInput * groupOutput + restOutput;
}

}  // namespace winlite::lz
