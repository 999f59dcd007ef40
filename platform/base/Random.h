#pragma once
// The classic run-time library's pseudo-random generator, kept apart from the C library's own
// (which differs): each rand() sets the 32-bit state to state * 214013 + 2531011 and yields
// bits 16 to 30 of the new state, 0 to 32767.

namespace winlite::crt {

inline constexpr int kRandMax = 0x7FFF;  // the largest value rand() yields

void srand(unsigned int seed);
int rand();

}  // namespace winlite::crt
