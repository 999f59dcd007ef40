#include <algorithm>

#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"
#include "paint/StylePainter.h"

namespace winlite::paint {

namespace {

constexpr int kEdge = 2;          // the sunken edge round the closed control
constexpr int kButtonWidth = 16;  // as wide as a scroll bar's arrow
constexpr int kTextIndent = 2;

}  // namespace

namespace {

void ArrowButton(Canvas& canvas, const Rect& button, const Palette& palette, bool up) {
    canvas.FillRect(button, palette.Get(ColorRole::Face));
    StylePainter::RaisedEdge(canvas, button, palette);
    if (up)
        StylePainter::UpArrow(canvas, button, palette.Get(ColorRole::ButtonText));
    else
        StylePainter::DownArrow(canvas, button, palette.Get(ColorRole::ButtonText));
}

}  // namespace

namespace geometry {

Rect ComboButton(const Rect& comboRect) {
    return Rect{std::max(comboRect.left + kEdge, comboRect.right - kEdge - kButtonWidth), comboRect.top + kEdge,
                comboRect.right - kEdge, comboRect.bottom - kEdge};
}

Rect ComboField(const Rect& comboRect) {
    return Rect{comboRect.left + kEdge, comboRect.top + kEdge, ComboButton(comboRect).left, comboRect.bottom - kEdge};
}

int ComboItemHeight(const Font& font) { return font.Height(); }

int ComboClosedHeight(const Font& font) { return font.Height() + 2 * kEdge + 4; }

Rect ComboListRect(const Font& font, const Rect& comboRect, int visibleItems) {
    return Rect{comboRect.left, comboRect.bottom, comboRect.right,
                comboRect.bottom + std::max(visibleItems, 1) * ComboItemHeight(font) + 2};
}

int ComboListVisibleItems(const Font& font, const ComboListLook& look) {
    return std::max(1, look.rect.Deflated(1).Height() / ComboItemHeight(font));
}

Rect ComboListScrollBar(const Font& font, const ComboListLook& look) {
    if (int(look.items.size()) <= ComboListVisibleItems(font, look)) return Rect{};
    const Rect inner = look.rect.Deflated(1);
    return Rect{std::max(inner.left, inner.right - kButtonWidth), inner.top, inner.right, inner.bottom};
}

Rect ScrollBarUpButton(const Rect& scrollBar) {
    return Rect{scrollBar.left, scrollBar.top, scrollBar.right,
                std::min(scrollBar.bottom, scrollBar.top + scrollBar.Width())};
}

Rect ScrollBarDownButton(const Rect& scrollBar) {
    return Rect{scrollBar.left, std::max(scrollBar.top, scrollBar.bottom - scrollBar.Width()), scrollBar.right,
                scrollBar.bottom};
}

Rect ScrollBarThumb(const Rect& scrollBar, int count, int visible, int top) {
    const int trackTop = ScrollBarUpButton(scrollBar).bottom;
    const int trackBottom = ScrollBarDownButton(scrollBar).top;
    const int track = trackBottom - trackTop;
    const int scrollable = count - visible;
    if (track <= 0 || scrollable <= 0) return Rect{};
    const int thumb = std::min(track, scrollBar.Width());
    const int offset = (track - thumb) * std::clamp(top, 0, scrollable) / scrollable;
    return Rect{scrollBar.left, trackTop + offset, scrollBar.right, trackTop + offset + thumb};
}

int ComboListItemAt(const Font& font, const ComboListLook& look, Point p) {
    const Rect inner = look.rect.Deflated(1);
    if (!inner.Contains(p) || ComboListScrollBar(font, look).Contains(p)) return -1;
    const int index = look.topIndex + (p.y - inner.top) / ComboItemHeight(font);
    return index < int(look.items.size()) ? index : -1;
}

}  // namespace geometry

namespace {

void PaintVerticalScrollBar(Canvas& canvas, const Rect& bar, const Font& font, const ComboListLook& look,
                            const Palette& palette) {
    StylePainter::ScrollTrack(canvas, bar, palette);
    ArrowButton(canvas, geometry::ScrollBarUpButton(bar), palette, true);
    ArrowButton(canvas, geometry::ScrollBarDownButton(bar), palette, false);
    const Rect thumb = geometry::ScrollBarThumb(bar, int(look.items.size()),
                                                geometry::ComboListVisibleItems(font, look), look.topIndex);
    if (thumb.IsEmpty()) return;
    canvas.FillRect(thumb, palette.Get(ColorRole::Face));
    StylePainter::RaisedEdge(canvas, thumb, palette);
}

}  // namespace

void PaintComboBox(Canvas& canvas, const ComboBoxLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Font& font = context.font;
    const Canvas::ClipScope clip(canvas, look.rect);
    StylePainter::SunkenEdge(canvas, look.rect, palette);

    const Rect field = geometry::ComboField(look.rect);
    canvas.FillRect(field, palette.Get(look.enabled ? ColorRole::Window : ColorRole::Face));
    const Point textAt{field.left + kTextIndent, field.top + (field.Height() - font.Height()) / 2};
    {
        const Canvas::ClipScope fieldClip(canvas, field);
        if (!look.enabled) {
            DrawTextLine(canvas, font, textAt, look.text, palette.Get(ColorRole::GrayText), TextFormat::Plain);
        } else if (look.focused) {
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
        arrowArea = button.Offset(1, 1);
    } else {
        StylePainter::RaisedEdge(canvas, button, palette);
    }
    StylePainter::DownArrow(canvas, arrowArea, palette.Get(look.enabled ? ColorRole::ButtonText : ColorRole::GrayText));
}

void PaintComboList(Canvas& canvas, const ComboListLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Font& font = context.font;
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.DrawFrame(look.rect, palette.Get(ColorRole::DarkShadow));
    const Rect inner = look.rect.Deflated(1);
    canvas.FillRect(inner, palette.Get(ColorRole::Window));

    const Rect scrollBar = geometry::ComboListScrollBar(font, look);
    const Rect items{inner.left, inner.top, scrollBar.IsEmpty() ? inner.right : scrollBar.left, inner.bottom};
    {
        const Canvas::ClipScope itemClip(canvas, items);
        const int itemHeight = geometry::ComboItemHeight(font);
        int y = items.top;
        for (int i = std::max(look.topIndex, 0); i < int(look.items.size()) && y < items.bottom; ++i, y += itemHeight) {
            const bool selected = i == look.selected;
            if (selected)
                canvas.FillRect(Rect{items.left, y, items.right, y + itemHeight},
                                palette.Get(ColorRole::HighlightBackground));
            DrawTextLine(canvas, font, Point{items.left + kTextIndent, y}, look.items[std::size_t(i)],
                         palette.Get(selected ? ColorRole::HighlightText : ColorRole::WindowText), TextFormat::Plain);
        }
    }
    if (!scrollBar.IsEmpty()) PaintVerticalScrollBar(canvas, scrollBar, font, look, palette);
}

}  // namespace winlite::paint
