#pragma once
// The decoder's fast way through SZDD's LZ data: whole groups (a control byte and its eight
// items) without bounds checks. Internal to the decoder.

#include <cstdint>

namespace winlite::lz::szdd {

// Expands whole groups while at least kGroupRead bytes of input are left and the most a group
// gives fits before `outEnd`; `in` and `out` move past what was done. The output position
// stands where the low twelve bits of its address are its ring position.
void ExpandGroups(const std::uint8_t*& in, const std::uint8_t* inEnd, std::uint8_t*& out, const std::uint8_t* outEnd);

// While set, groups are expanded one item after the other even where they could be worked out
// side by side.
void SetItemByItem(bool itemByItem);

}  // namespace winlite::lz::szdd
