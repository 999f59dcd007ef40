#pragma once
// A decoder of SZDD's LZ data written as plainly as the format reads, one byte at a time
// through a ring of 4096 bytes: the standard that the fast decoder is held to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace winlite::lz::testing {

struct ReferenceResult {
    std::vector<std::uint8_t> output;  // what was expanded up to the length, also when the data ended early
    bool complete = false;             // the data gave exactly the length and ended there
    bool overrun = false;              // the data gave more than the length
};

inline ReferenceResult ReferenceDecode(const std::uint8_t* data, std::size_t size, std::uint64_t length)
{
    std::array<std::uint8_t, 4096> ring;
    ring.fill(' ');
    unsigned write = 4096 - 16;
    std::size_t in = 0;
    ReferenceResult result;
    auto& out = result.output;
    bool beyond = false;  // an item gave bytes past the length
    const auto put = [&](std::uint8_t byte) {
        if (out.size() == length) {
            beyond = true;
            return;
        }
        out.push_back(byte);
        ring[write] = byte;
        write = (write + 1) % 4096;
    };
    while (out.size() < length) {
        if (in >= size)
            return result;
        const unsigned control = data[in++];
        for (int bit = 0; bit < 8 && out.size() < length; ++bit) {
            if ((control >> bit) & 1) {
                if (in >= size)
                    return result;
                put(data[in++]);
                continue;
            }
            if (in + 1 >= size)
                return result;
            const unsigned position = data[in] | ((data[in + 1] & 0xF0u) << 4);
            const unsigned count = (data[in + 1] & 0x0Fu) + 3;
            in += 2;
            for (unsigned k = 0; k < count; ++k)
                put(ring[(position + k) % 4096]);
        }
    }
    // Debian's mscompress writes an empty file as a length of 0 and a group of one literal.
    const bool emptyFilePadding = length == 0 && (size <= 1 || (size == 2 && (data[0] & 1) != 0));
    result.overrun = !emptyFilePadding && (beyond || in < size);
    result.complete = !result.overrun;
    return result;
}

}  // namespace winlite::lz::testing
