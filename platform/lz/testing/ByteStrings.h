#pragma once
// Bytes held in strings, for tests of compression: a sink and a source over a string, and
// reproducible random bytes (which compress badly).

#include "lz/SzddDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace winlite::lz::testing {

class StringSink : public ByteSink {
public:
    void Write(const std::uint8_t* data, std::size_t size) override { bytes.append(reinterpret_cast<const char*>(data), size); }
    std::string bytes;
};

// Reads `bytes`, which must outlive it.
class StringSource : public ByteSource {
public:
    explicit StringSource(const std::string& bytes) : m_bytes(bytes) {}
    std::size_t Read(std::uint8_t* buffer, std::size_t size) override
    {
        const std::size_t count = std::min(size, m_bytes.size() - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
        m_pos += count;
        return count;
    }

private:
    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

// The same bytes for the same seed.
inline std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

}  // namespace winlite::lz::testing
