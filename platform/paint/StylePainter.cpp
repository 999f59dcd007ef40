/*
 * Draws the edges, frames, arrows and scroll track of the classic look from one-pixel lines. Depth
 * comes from which sides are light and which are dark. A two-pixel edge is two Bevel calls, the
 * second on the rectangle shrunk by one. Right and bottom are exclusive, so the last pixel is at
 * right - 1, and where lines cross, the later one wins.
 */
#include "paint/StylePainter.h"

#include "paint/Canvas.h"
#include "paint/Palette.h"

namespace winlite::paint {

namespace {

// One line of a bevel: `lit` on the top and left, `shaded` on the bottom and right, the
// shaded lines running the full length so they own the top right and bottom left corners.
void Bevel(Canvas& canvas, const Rect& r, Color lit, Color shaded) {
    // Shrinking a small rectangle can leave nothing: a 2 x 2 edge has no inner line.
    if (r.IsEmpty()) return;
    // The lit lines stop one pixel short. At width 10 they cover columns 0 to 8 and the shaded
    // side owns column 9.
    canvas.DrawHLine(r.left, r.top, r.Width() - 1, lit);
    canvas.DrawVLine(r.left, r.top, r.Height() - 1, lit);
    canvas.DrawHLine(r.left, r.bottom - 1, r.Width(), shaded);
    canvas.DrawVLine(r.right - 1, r.top, r.Height(), shaded);
}

}  // namespace

void StylePainter::RaisedEdge(Canvas& canvas, const Rect& rect, const Palette& palette) {
    Bevel(canvas, rect, palette.Get(ColorRole::Highlight), palette.Get(ColorRole::DarkShadow));
    Bevel(canvas, rect.Deflated(1), palette.Get(ColorRole::Face), palette.Get(ColorRole::Shadow));
}

void StylePainter::PressedEdge(Canvas& canvas, const Rect& rect, const Palette& palette) {
    canvas.DrawFrame(rect, palette.Get(ColorRole::Shadow));
}

void StylePainter::DefaultFrame(Canvas& canvas, const Rect& rect, const Palette& palette) {
    canvas.DrawFrame(rect, palette.Get(ColorRole::DarkShadow));
}

void StylePainter::FocusRect(Canvas& canvas, const Rect& rect, const Palette& palette, ColorRole ink) {
    canvas.DrawFocusRect(rect, palette.Get(ink));
}

void StylePainter::EtchedFrame(Canvas& canvas, const Rect& rect, const Palette& palette) {
    // Each of the two frames is one pixel smaller than `rect`, so a side below 2 would leave them
    // empty.
    if (rect.Width() < 2 || rect.Height() < 2) return;
    // For a rectangle from 0 to 10 the highlight covers 1 to 9 and the shadow 0 to 8. The shadow
    // is drawn second so that it stays unbroken where the two cross.
    canvas.DrawFrame(Rect{rect.left + 1, rect.top + 1, rect.right, rect.bottom}, palette.Get(ColorRole::Highlight));
    canvas.DrawFrame(Rect{rect.left, rect.top, rect.right - 1, rect.bottom - 1}, palette.Get(ColorRole::Shadow));
}

void StylePainter::SunkenEdge(Canvas& canvas, const Rect& rect, const Palette& palette) {
    Bevel(canvas, rect, palette.Get(ColorRole::Shadow), palette.Get(ColorRole::Highlight));
    Bevel(canvas, rect.Deflated(1), palette.Get(ColorRole::DarkShadow), palette.Get(ColorRole::Face));
}

void StylePainter::EtchedText(Canvas& canvas, const Font& font, Point at, std::string_view text, const Palette& palette,
                              TextFormat format) {
    // The highlight goes first; in the other order it would cover parts of the shadow text.
    DrawTextLine(canvas, font, Point{at.x + 1, at.y + 1}, text, palette.Get(ColorRole::Highlight), format);
    DrawTextLine(canvas, font, at, text, palette.Get(ColorRole::Shadow), format);
}

namespace {

// Width and rows belong together: 7 = 2 * 4 - 1, so the rows are 7, 5, 3 and 1 pixels wide and the
// tip is a single pixel.
constexpr int kArrowWidth = 7;
constexpr int kArrowRows = 4;

void Arrow(Canvas& canvas, const Rect& rect, Color color, bool down) {
    // Integer division puts an odd spare pixel on the right: at width 16 the arrow has 4 free
    // columns on its left and 5 on its right.
    const int left = rect.left + (rect.Width() - kArrowWidth) / 2;
    const int top = rect.top + (rect.Height() - kArrowRows) / 2;
    for (int row = 0; row < kArrowRows; ++row) {
        // The inset grows downwards for a down arrow and shrinks for an up arrow, so one loop
        // draws both.
        const int inset = down ? row : kArrowRows - 1 - row;
        canvas.DrawHLine(left + inset, top + row, kArrowWidth - 2 * inset, color);
    }
}

}  // namespace

void StylePainter::DownArrow(Canvas& canvas, const Rect& rect, Color color) { Arrow(canvas, rect, color, true); }

void StylePainter::UpArrow(Canvas& canvas, const Rect& rect, Color color) { Arrow(canvas, rect, color, false); }

void StylePainter::ScrollTrack(Canvas& canvas, const Rect& rect, const Palette& palette) {
    canvas.FillRect(rect, palette.Get(ColorRole::Face));
    const Color lit = palette.Get(ColorRole::Highlight);
    // Lit pixels are those where x + y is even: with left 3, row 0 starts at x = 4. The pattern
    // depends on canvas coordinates and not on `rect`, so adjoining tracks line up.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left + ((rect.left + y) & 1); x < rect.right; x += 2) canvas.SetPixel(x, y, lit);
}

}  // namespace winlite::paint
