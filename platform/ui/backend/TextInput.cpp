#include "ui/backend/TextInput.h"

#include <array>
#include <optional>

namespace winlite {
namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kUpperControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::optional<char> ByteFor(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kUpperControlRange.size(); ++i) {
        if (kUpperControlRange[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// The next character of `text` from `at`, which moves past it; nullopt for a malformed
// sequence, of which one byte is skipped.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    const std::size_t start = at;
    for (int i = 0; i < length; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            at = start;
            return std::nullopt;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    // The shortest form only: an overlong sequence stands for nothing.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length])
        return std::nullopt;
    return c;
}

}  // namespace

std::string Windows1252FromUtf8(std::string_view utf8)
{
    std::string bytes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (const auto c = NextCodePoint(utf8, at)) {
            if (const auto byte = ByteFor(*c))
                bytes += *byte;
        }
    }
    return bytes;
}

}  // namespace winlite
