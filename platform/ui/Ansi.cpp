/*
 * Changes case byte by byte in Windows-1252, independent of the locale. Both public functions pass
 * their mapping to ConvertInPlace, which overwrites the caller's buffer up to its terminating null
 * and returns the same pointer; null comes back as null.
 */
#include "ui/Ansi.h"

namespace {

unsigned char UpperAnsi(unsigned char c)
{
    // 0xE9 becomes 0xC9, but 0xF7 is the division sign and stays.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return c;
    }
}

unsigned char LowerAnsi(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

template <class Convert>
char* ConvertInPlace(char* text, Convert convert)
{
    if (!text)
        return text;
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
    return text;
}

}  // namespace

char* AnsiUpper(char* text)
{
    return ConvertInPlace(text, UpperAnsi);
}

char* AnsiLower(char* text)
{
    return ConvertInPlace(text, LowerAnsi);
}
