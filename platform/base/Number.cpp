#include "base/Number.h"

namespace winlite::crt {
namespace {

// Only spaces and tabs lead in; a line feed or carriage return ends the number before it starts.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

// The value modulo 2^32, computed in unsigned arithmetic so that it cannot overflow.
std::uint32_t WrappedValue(const char* text)
{
    if (!text)
        return 0;
    while (IsSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    return negative ? 0u - value : value;
}

}  // namespace

std::int16_t atoi(const char* text) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(WrappedValue(text))); }

std::int32_t atol(const char* text) { return static_cast<std::int32_t>(WrappedValue(text)); }

}  // namespace winlite::crt
