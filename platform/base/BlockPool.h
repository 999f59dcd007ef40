#pragma once
// Memory for the blocks of string arrays (an internal part of CStringArray).
//
// A word list of a million words fills some ten thousand blocks. Taken from the heap one by
// one, each fresh page of them costs the system a fault; taken from large regions that the
// system may back with huge pages, they cost a fraction of that. Freed blocks are kept for
// later blocks of the same size; the regions stay with the program.

#include <cstddef>

namespace winlite::detail {

void* AllocateStringBlock(std::size_t bytes);
void FreeStringBlock(void* block, std::size_t bytes) noexcept;

}  // namespace winlite::detail
