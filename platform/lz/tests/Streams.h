#pragma once
// A source and a sink in memory for tests of the decoder.

#include "lz/SzddDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace winlite::lz::testing {

// Hands the data over in pieces: with seed 0 as much as is asked for, otherwise now and then
// a short piece, as reads of a pipe may give.
class PieceSource : public ByteSource {
public:
    PieceSource(const std::uint8_t* data, std::size_t size, unsigned seed = 0) : m_data(data), m_size(size), m_seed(seed) {}

    std::size_t Read(std::uint8_t* buffer, std::size_t size) override
    {
        std::size_t piece = size;
        if (m_seed != 0) {
            m_seed = m_seed * 1103515245u + 12345u;
            if ((m_seed >> 16) % 5 == 0)
                piece = 1 + (m_seed >> 8) % 40;
        }
        const std::size_t count = std::min({size, piece, m_size - m_pos});
        if (count == 0)
            return 0;  // an empty stream may have no data at all to copy from
        std::memcpy(buffer, m_data + m_pos, count);
        m_pos += count;
        return count;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    unsigned m_seed;
};

class VectorSink : public ByteSink {
public:
    void Write(const std::uint8_t* data, std::size_t size) override { bytes.insert(bytes.end(), data, data + size); }
    std::vector<std::uint8_t> bytes;
};

}  // namespace winlite::lz::testing
