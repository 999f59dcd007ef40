#pragma once

#include <array>
#include <string_view>

namespace keyfaces {

// The plain bitmap font of the key legends: capitals and digits 8 pixels wide and 14 high,
// strokes 2 pixels wide. Each row is a string, '#' for ink.
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 14;
using Glyph = std::array<std::string_view, kGlyphHeight>;

// The glyph of a keypad capital (A to Y without Q) or of a digit 2 to 9; nullptr for others.
[[nodiscard]] const Glyph* LegendGlyph(char ch);

}  // namespace keyfaces
