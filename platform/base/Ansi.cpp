/*
 * Converts text between 8-bit ANSI and UTF-8 and changes the case of ANSI bytes. Both directions
 * pass through a code point and share one 32-entry table, read forwards by index and backwards by
 * search. The decoder moves its position forward even when it fails, so the strict conversion can
 * give up at the first bad character while the one for typed text skips it and goes on.
 */
#include "base/Ansi.h"

#include <algorithm>
#include <array>

namespace winlite {
namespace {

// The characters of the codes 0x80 to 0x9F; the free codes stand for themselves.
constexpr std::array<char32_t, 32> kUpperControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// 0x80 gives entry 0, the code point 0x20AC; 0xE9 lies outside the block and stands for itself.
char32_t CodePointOf(unsigned char code)
{
    return code >= 0x80 && code <= 0x9F ? kUpperControlBlock[code - 0x80] : code;
}

// Three bytes are enough, because the largest code point the table yields is 0x2122. For example,
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one character at `pos`, advancing it; nothing for a malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos)
{
    // The caller must make sure that pos is inside the text.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3;
        cp = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < length; ++i) {
        // The byte that breaks a sequence is not consumed, so the next call starts with it: E2 82
        // 41 fails at 41, and then 41 decodes as "A".
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
    }
    // Indexed by the number of continuation bytes, this rejects overlong forms: E0 80 80 decodes
    // to 0, below the 0x800 that three bytes require.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

bool IsControl(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

char AnsiUpperChar(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    // 0xF7 is the division sign, which the offset would turn into the multiplication sign 0xD7.
    // 0xFF is left to the switch, since subtracting 0x20 would give 0xDF, the sharp s.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char>(c - 0x20);
    switch (c) {
    case 0x9A: return '\x8A';  // s caron
    case 0x9C: return '\x8C';  // oe
    case 0x9E: return '\x8E';  // z caron
    case 0xFF: return '\x9F';  // y diaeresis
    default: return ch;
    }
}

char AnsiLowerChar(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char>(c + 0x20);
    // The pairs in this block do not lie 0x20 apart, so they are listed one by one.
    switch (c) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    default: return ch;
    }
}

bool EqualIgnoringAnsiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AnsiUpperChar(x) == AnsiUpperChar(y); });
}

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (const char ch : ansi)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<char> AnsiFromCodePoint(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // Codes 0x80 to 0x9F are searched for too: 0x81 is found at index 1 and maps to itself, while
    // 0x80 is not in the table and gives nothing.
    const auto found = std::find(kUpperControlBlock.begin(), kUpperControlBlock.end(), codePoint);
    if (found == kUpperControlBlock.end())
        return std::nullopt;
    return static_cast<char>(0x80 + (found - kUpperControlBlock.begin()));
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto cp = DecodeUtf8(utf8, pos);
        const auto code = cp ? AnsiFromCodePoint(*cp) : std::nullopt;
        // One bad character discards the whole result; an empty input gives an empty string, not
        // nothing.
        if (!code)
            return std::nullopt;
        out += *code;
    }
    return out;
}

std::string PrintableAnsiFromUtf8(std::string_view utf8)
{
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto cp = DecodeUtf8(utf8, pos);
        // Skipping cannot loop forever, since each decode consumes at least the lead byte.
        if (!cp || IsControl(*cp))
            continue;
        if (const auto code = AnsiFromCodePoint(*cp))
            out += *code;
    }
    return out;
}

}  // namespace winlite

namespace {

template <class Convert>
char* ConvertInPlace(char* text, Convert convert)
{
    if (text) {
        for (char* p = text; *p; ++p)
            *p = convert(*p);
    }
    return text;
}

}  // namespace

char* AnsiUpper(char* text) { return ConvertInPlace(text, winlite::AnsiUpperChar); }

char* AnsiLower(char* text) { return ConvertInPlace(text, winlite::AnsiLowerChar); }
