#include "base/Random.h"

#include <cstdint>

namespace winlite::crt {
namespace {

std::uint32_t& State()
{
    static std::uint32_t state = 1;  // as if srand(1), the library's start value
    return state;
}

}  // namespace

void srand(unsigned int seed) { State() = static_cast<std::uint32_t>(seed); }

int rand()
{
    std::uint32_t& state = State();
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace winlite::crt
