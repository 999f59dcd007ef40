#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "paint/Color.h"
#include "paint/Geometry.h"

namespace winlite::paint {

class Canvas;
class Font;

// Control texts mark a mnemonic with `&` before its letter; `&&` stands for one `&`.
struct MnemonicText {
    std::string text;    // what is shown, without the markers
    int underline = -1;  // index in `text` of the underlined letter, or -1
};

[[nodiscard]] MnemonicText ParseMnemonic(std::string_view marked);
// The mnemonic letter of a marked text, as written (not case-folded), or 0 when none.
[[nodiscard]] char MnemonicLetter(std::string_view marked);

enum class TextFormat { Plain, Mnemonic };

[[nodiscard]] int TextWidth(const Font& font, std::string_view text, TextFormat format);
// One line with its top left at `at`; a mnemonic is underlined on the line below the ascent.
void DrawTextLine(Canvas& canvas, const Font& font, Point at, std::string_view text, Color color, TextFormat format);

// What becomes of a word wider than the whole line: message boxes break it between characters;
// static text keeps it whole on its own line, where the control's rectangle clips it.
enum class LongWords { Break, Keep };

// Breaks `text` into lines no wider than `width` at spaces; "\n" and "\r\n" end a line.
// Markers stay in the lines.
[[nodiscard]] std::vector<std::string> WrapText(const Font& font, std::string_view text, int width, TextFormat format,
                                                LongWords longWords = LongWords::Break);
// Wrapped, left-aligned text from the top left of `rect`, clipped to it.
void DrawWrappedText(Canvas& canvas, const Font& font, const Rect& rect, std::string_view text, Color color,
                     TextFormat format);

}  // namespace winlite::paint
