#pragma once
// Number conversion of the classic run-time library: optional spaces and tabs, an optional sign,
// decimal digits, stopping at the first other character. The value wraps as the fixed-width
// integer of the old platform would, without undefined behaviour: atoi to 16 bits, atol to
// 32 bits.

#include <cstdint>

namespace winlite::crt {

std::int16_t atoi(const char* text);
std::int32_t atol(const char* text);

}  // namespace winlite::crt
