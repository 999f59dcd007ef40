/*
 * Changes and compares the case of ASCII letters without a locale.
 */
#include "dos/StringCase.h"

#include "base/Ascii.h"

namespace winlite::crt {

// Small letters decide the order: "_" (95) sorts before "A", compared as "a" (97). Bytes from 0x80
// up sort above ASCII.
int _strcmpi(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const auto x = static_cast<unsigned char>(AsciiLower(*a));
        const auto y = static_cast<unsigned char>(AsciiLower(*b));
        if (x != y || x == '\0')
            return x - y;
    }
}

char* _strupr(char* text)
{
    if (text) {
        for (char* p = text; *p; ++p)
            *p = AsciiUpper(*p);
    }
    return text;
}

int toupper(int ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

}  // namespace winlite::crt
