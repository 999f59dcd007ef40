#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paint/Color.h"
#include "paint/Geometry.h"

namespace winlite::paint {

class Canvas;

// A bitmap font for 8-bit text: every glyph is rasterised once when the font is loaded, so
// drawing needs no font library. Text is drawn with its top left at the given point; the
// line height is Height().
class Font {
public:
    // The classic bold "System" font (vgasys.fon of fonts-wine); when that file is absent, a
    // bold sans serif of the same height; when that is absent too, box glyphs of 8 x 16
    // pixels, so layout still holds. Loaded on first use and kept for the program's life.
    [[nodiscard]] static const Font& System();

    // Any font file FreeType reads (.fon bitmap fonts, .ttf); `pixelHeight` picks the strike
    // of a bitmap font or scales an outline font.
    [[nodiscard]] static std::optional<Font> LoadFile(const std::string& path, int pixelHeight = 16);
    // Hollow boxes, 8 pixels wide and 16 high: the last resort.
    [[nodiscard]] static Font Boxes();

    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] int Ascent() const { return m_ascent; }
    // The average advance of the 52 letters A-Z and a-z, rounded: the dialog base width.
    [[nodiscard]] int AverageCharWidth() const { return m_averageWidth; }
    [[nodiscard]] int CharWidth(unsigned char ch) const { return m_glyphs[ch].advance; }
    [[nodiscard]] int TextWidth(std::string_view text) const;
    // Where the font came from: the file path, or "boxes".
    [[nodiscard]] const std::string& Source() const { return m_source; }

    // Draws one glyph with its cell's top left at `at`; answers the advance.
    int DrawChar(Canvas& canvas, Point at, unsigned char ch, Color color) const;

    struct Glyph {
        int advance = 0;
        int left = 0;  // ink offset from the pen position
        int top = 0;   // ink offset from the top of the line
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> ink;  // width * height, 1 where the glyph has ink
    };

private:
    Font() = default;
    void FinishMetrics();

    std::array<Glyph, 256> m_glyphs{};
    int m_height = 0;
    int m_ascent = 0;
    int m_averageWidth = 0;
    std::string m_source;
};

}  // namespace winlite::paint
