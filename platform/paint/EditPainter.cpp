/*
 * Lays out and paints a one-line text field, and answers where its caret goes, which character
 * lies under a pixel and how far to scroll. All of this rests on one model: the character at
 * firstVisible starts at the left of EditTextArea, and each one after it starts where the previous
 * advance ends. Nothing is stored here, so the caller keeps the scroll position that
 * EditScrollForCaret returns and passes it back in the look. A change to the model must be made in
 * the geometry functions and in PaintEdit alike.
 */
#include <algorithm>

#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"
#include "paint/StylePainter.h"

namespace winlite::paint {

namespace {

// Two pixels of sunken edge, then a pixel of margin left and right of the text.
constexpr int kEdge = 2;
constexpr int kMargin = 1;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Covers the half-open range from..to. The early return also keeps a negative count out of substr,
// and `from` must not exceed the text size or substr throws.
int WidthBetween(const Font& font, std::string_view text, int from, int to) {
    if (to <= from) return 0;
    return font.TextWidth(text.substr(std::size_t(from), std::size_t(to - from)));
}

}  // namespace

namespace geometry {

Rect EditTextArea(const Rect& editRect) {
    return Rect{editRect.left + kEdge + kMargin, editRect.top + kEdge, editRect.right - kEdge - kMargin,
                editRect.bottom - kEdge};
}

// Scrolls no further than needed. With 8-pixel characters and a field 50 wide, the area is 44 and
// the room 43; for caret 10 and first 0 the width falls from 80 to 40 after five steps, so the
// answer is 5.
int EditScrollForCaret(const Font& font, std::string_view text, int caret, int firstVisible, const Rect& editRect) {
    const int length = int(text.size());
    caret = Clamp(caret, 0, length);
    int first = Clamp(firstVisible, 0, length);
    if (caret < first) return caret;
    // Leave a pixel for the caret itself at the right end.
    const int room = EditTextArea(editRect).Width() - 1;
    // Measured once, then narrowed a character at a time: this runs on every key.
    int width = WidthBetween(font, text, first, caret);
    // Stopping at the caret ends the loop even when the field is so narrow that the room is
    // negative.
    for (; first < caret && width > room; ++first)
        width -= font.CharWidth(static_cast<unsigned char>(text[std::size_t(first)]));
    return first;
}

// Finds the caret position nearest to x: the left half of a character gives its own index, the
// right half the next. With the area starting at 3 and 8-pixel characters, x = 6 gives the first
// visible index and x = 7 the one after. Past the end of the text it gives the length.
int EditIndexAt(const Font& font, const EditLook& look, int x) {
    const int length = int(look.text.size());
    int index = Clamp(look.firstVisible, 0, length);
    int left = EditTextArea(look.rect).left;
    while (index < length) {
        const int width = font.CharWidth(static_cast<unsigned char>(look.text[std::size_t(index)]));
        if (x < left + width / 2) break;
        left += width;
        ++index;
    }
    return index;
}

Rect EditCaretRect(const Font& font, const EditLook& look) {
    const int length = int(look.text.size());
    const int first = Clamp(look.firstVisible, 0, length);
    // An empty rectangle tells PaintEdit that the caret is scrolled out on the left. On the right
    // there is no such test, and the clip cuts it off.
    if (look.caret < first) return Rect{};
    const Rect area = EditTextArea(look.rect);
    // PaintEdit centres the text with the same formula, so change both together. A font taller
    // than the area starts at its top.
    const int top = area.top + std::max(0, (area.Height() - font.Height()) / 2);
    const int x = area.left + WidthBetween(font, look.text, first, Clamp(look.caret, 0, length));
    return Rect{x, top, x + 1, top + font.Height()};
}

}  // namespace geometry

void PaintEdit(Canvas& canvas, const EditLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Font& font = context.font;
    const Canvas::ClipScope clip(canvas, look.rect);
    StylePainter::SunkenEdge(canvas, look.rect, palette);
    const Rect inner = look.rect.Deflated(kEdge);
    canvas.FillRect(inner, palette.Get(look.enabled ? ColorRole::Window : ColorRole::Face));

    // The last glyph may start inside the text area and run past it; this clip keeps it off the
    // sunken edge.
    const Canvas::ClipScope textClip(canvas, inner);
    const Rect area = geometry::EditTextArea(look.rect);
    const int top = area.top + std::max(0, (area.Height() - font.Height()) / 2);
    const int length = int(look.text.size());
    const int first = Clamp(look.firstVisible, 0, length);
    // The selection may have been made in either direction: start 5 and end 2 mark the characters
    // 2, 3 and 4.
    const int selectionFrom = Clamp(std::min(look.selectionStart, look.selectionEnd), 0, length);
    const int selectionTo = Clamp(std::max(look.selectionStart, look.selectionEnd), 0, length);
    const bool showSelection = look.focused && look.enabled;

    int x = area.left;
    for (int i = first; i < length && x < area.right; ++i) {
        const auto ch = static_cast<unsigned char>(look.text[std::size_t(i)]);
        const bool selected = showSelection && i >= selectionFrom && i < selectionTo;
        if (selected)
            canvas.FillRect(Rect{x, top, x + font.CharWidth(ch), top + font.Height()},
                            palette.Get(ColorRole::HighlightBackground));
        const ColorRole ink = !look.enabled ? ColorRole::GrayText
                              : selected    ? ColorRole::HighlightText
                                            : ColorRole::WindowText;
        x += font.DrawChar(canvas, Point{x, top}, ch, palette.Get(ink));
    }

    if (look.caretVisible && look.enabled) {
        if (const Rect caret = geometry::EditCaretRect(font, look); !caret.IsEmpty())
            canvas.FillRect(caret, palette.Get(ColorRole::WindowText));
    }
}

}  // namespace winlite::paint
