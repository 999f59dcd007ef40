#pragma once
// Builds SZDD data by hand for tests: literals and matches packed behind their control bytes,
// and whole files with their header.
//
//     const auto data = LzStream().Literals("ab").Match(4080, 7).Bytes();   // "ababababa"

#include "lz/SzddFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::lz::testing {

class LzStream {
public:
    LzStream& Literal(std::uint8_t byte)
    {
        StartItem(true);
        m_bytes.push_back(byte);
        return *this;
    }
    LzStream& Literals(std::string_view text)
    {
        for (char ch : text)
            Literal(static_cast<std::uint8_t>(ch));
        return *this;
    }
    // A match of 3 to 18 bytes from ring position 0 to 4095.
    LzStream& Match(unsigned position, unsigned length)
    {
        StartItem(false);
        m_bytes.push_back(static_cast<std::uint8_t>(position & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(((position >> 4) & 0xF0) | ((length - 3) & 0x0F)));
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    void StartItem(bool literal)
    {
        if (m_items % 8 == 0) {
            m_control = m_bytes.size();
            m_bytes.push_back(0);
        }
        if (literal)
            m_bytes[m_control] = static_cast<std::uint8_t>(m_bytes[m_control] | 1u << (m_items % 8));
        ++m_items;
    }

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_control = 0;
    std::size_t m_items = 0;
};

// A whole compressed file as bytes.
inline std::string SzddFile(const std::vector<std::uint8_t>& data, std::uint32_t expandedLength, char missing = 0, std::uint8_t mode = kSzddModeA)
{
    std::uint8_t header[kSzddHeaderSize];
    WriteSzddHeader({mode, missing, expandedLength}, header);
    std::string file(reinterpret_cast<const char*>(header), sizeof header);
    file.append(reinterpret_cast<const char*>(data.data()), data.size());
    return file;
}

// The simplest correct compression: every byte a literal.
inline std::string LiteralSzddFile(std::string_view original, char missing = 0)
{
    LzStream stream;
    for (char ch : original)
        stream.Literal(static_cast<std::uint8_t>(ch));
    return SzddFile(stream.Bytes(), static_cast<std::uint32_t>(original.size()), missing);
}

}  // namespace winlite::lz::testing
