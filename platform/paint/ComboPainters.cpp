/*
 * Lays out and paints a drop-down list in its closed state. The geometry functions split the
 * control into edge, text field and arrow button, and the painter takes its areas from them. The
 * field ends where the button begins, so a change to the button moves both.
 */
#include <algorithm>

#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"
#include "paint/StylePainter.h"

namespace winlite::paint {

namespace {

constexpr int kEdge = 2;          // the sunken edge round the closed control
constexpr int kTextIndent = 2;

}  // namespace

namespace geometry {

// A control from x 0 to 100 has its button from 82 to 98. Under 20 pixels of width the max holds
// the button at the inner left edge, and the field shrinks to nothing.
Rect ComboButton(const Rect& comboRect) {
    return Rect{std::max(comboRect.left + kEdge, comboRect.right - kEdge - kScrollBarWidth), comboRect.top + kEdge,
                comboRect.right - kEdge, comboRect.bottom - kEdge};
}

Rect ComboField(const Rect& comboRect) {
    return Rect{comboRect.left + kEdge, comboRect.top + kEdge, ComboButton(comboRect).left, comboRect.bottom - kEdge};
}

// A font 13 high gives 13 + 4 + 4 = 21; the last 4 leave 2 pixels above and below the centred
// text.
int ComboClosedHeight(const Font& font) { return font.Height() + 2 * kEdge + 4; }

}  // namespace geometry

void PaintComboBox(Canvas& canvas, const ComboBoxLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Font& font = context.font;
    const Canvas::ClipScope clip(canvas, look.rect);
    StylePainter::SunkenEdge(canvas, look.rect, palette);

    const Rect field = geometry::ComboField(look.rect);
    canvas.FillRect(field, palette.Get(look.enabled ? ColorRole::Window : ColorRole::Face));
    const Point textAt{field.left + kTextIndent, field.top + (field.Height() - font.Height()) / 2};
    {
        // Stops a long item's text at the button.
        const Canvas::ClipScope fieldClip(canvas, field);
        // Tested before the focus, so a disabled control shows no highlight even if its look says
        // focused.
        if (!look.enabled) {
            DrawTextLine(canvas, font, textAt, look.text, palette.Get(ColorRole::GrayText), TextFormat::Plain);
        } else if (look.focused) {
            // Leaves a one-pixel rim of the field colour round the highlight.
            const Rect highlight = field.Deflated(1);
            canvas.FillRect(highlight, palette.Get(ColorRole::HighlightBackground));
            DrawTextLine(canvas, font, textAt, look.text, palette.Get(ColorRole::HighlightText), TextFormat::Plain);
            StylePainter::FocusRect(canvas, highlight, palette, ColorRole::HighlightText);
        } else {
            DrawTextLine(canvas, font, textAt, look.text, palette.Get(ColorRole::WindowText), TextFormat::Plain);
        }
    }

    const Rect button = geometry::ComboButton(look.rect);
    canvas.FillRect(button, palette.Get(ColorRole::Face));
    Rect arrowArea = button;
    if (look.buttonPressed) {
        StylePainter::PressedEdge(canvas, button, palette);
        // Only the arrow moves when pressed; the button's outline stays in place.
        arrowArea = button.Offset(1, 1);
    } else {
        StylePainter::RaisedEdge(canvas, button, palette);
    }
    StylePainter::DownArrow(canvas, arrowArea, palette.Get(look.enabled ? ColorRole::ButtonText : ColorRole::GrayText));
}

}  // namespace winlite::paint
