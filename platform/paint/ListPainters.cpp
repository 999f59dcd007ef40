// Rows of text with a scroll bar: the list box, the open list of a drop-down list and the
// text view.

#include <algorithm>

#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"
#include "paint/StylePainter.h"

namespace winlite::paint {

namespace {

constexpr int kSunkenEdge = 2;   // list box and text view
constexpr int kListFrame = 1;    // the open list's black frame
constexpr int kTextIndent = 2;   // of a row's text
constexpr int kTextMargin = 4;   // round a text view's lines
// The thumb is never shorter than this, and a track that is no longer than this gets no thumb.
constexpr int kMinThumb = 8;

// A scroll bar along the right edge of `inner`, when `total` rows are more than `visible`.
ScrollBarLook BarAlong(const Rect& inner, int total, int visible, int first) {
    // The counts are filled in even when no bar is needed, because callers also read `visible` and
    // `first` from the result. An empty rect is the sign for no bar.
    ScrollBarLook bar{Rect{}, total, visible, first};
    if (total > visible)
        bar.rect = Rect{std::max(inner.left, inner.right - geometry::kScrollBarWidth), inner.top, inner.right,
                        inner.bottom};
    return bar;
}

// The rows of a list inside its border, with the scroll bar they need.
struct RowLayout {
    // Ends at the left of the scroll bar when there is one.
    Rect rows;
    ScrollBarLook bar;
    int rowHeight = 1;

    // The result may lie above or below `rows` when the index is scrolled out of view, so painters
    // clip. With rows.top 2, first 5 and rows of 16, index 7 starts at 2 + 2 * 16 = 34.
    Rect RowRect(int index) const {
        const int y = rows.top + (index - bar.first) * rowHeight;
        return Rect{rows.left, y, rows.right, y + rowHeight};
    }
    // The reverse of RowRect: with the same numbers, y = 40 gives 5 + 38 / 16 = 7. The border, the
    // scroll bar and the blank space under the last item all answer -1.
    int ItemAt(Point p) const {
        if (!rows.Contains(p)) return -1;
        const int index = bar.first + (p.y - rows.top) / rowHeight;
        return index < bar.total ? index : -1;
    }
};

// The list box and the drop-down list both come through here and differ only in their border, and
// painting and hit testing use the same result, so a click lands on the row that was drawn.
// `visible` counts whole rows and is at least 1: an inner height of 100 with rows of 16 gives 6,
// so a seventh item brings the bar.
RowLayout LayOutRows(const Font& font, const Rect& rect, int border, int count, int top) {
    const int rowHeight = geometry::ListRowHeight(font);
    const Rect inner = rect.Deflated(border);
    RowLayout layout{inner, BarAlong(inner, count, std::max(1, inner.Height() / rowHeight), top), rowHeight};
    // One pass is enough: the bar narrows the rows but does not change how many fit.
    if (!layout.bar.rect.IsEmpty()) layout.rows.right = layout.bar.rect.left;
    return layout;
}

RowLayout LayOut(const Font& font, const ListBoxLook& look) {
    return LayOutRows(font, look.rect, kSunkenEdge, int(look.items.size()), look.top);
}

RowLayout LayOut(const Font& font, const DropDownListLook& look) {
    return LayOutRows(font, look.rect, kListFrame, int(look.items.size()), look.top);
}

// Each row from `top` down; the `selected` one on the highlight.
void DrawRows(Canvas& canvas, const Font& font, const Palette& palette, const Rect& area,
              const std::vector<std::string_view>& items, int top, int selected, ColorRole ink) {
    // The last row may be only partly inside the area; the clip cuts it at the bottom.
    const Canvas::ClipScope clip(canvas, area);
    const int rowHeight = geometry::ListRowHeight(font);
    int y = area.top;
    for (int i = std::max(top, 0); i < int(items.size()) && y < area.bottom; ++i, y += rowHeight) {
        // A `selected` of -1 matches no row, which is how a caller asks for no highlight.
        const bool isSelected = i == selected;
        if (isSelected)
            canvas.FillRect(Rect{area.left, y, area.right, y + rowHeight}, palette.Get(ColorRole::HighlightBackground));
        DrawTextLine(canvas, font, Point{area.left + kTextIndent, y}, items[std::size_t(i)],
                     palette.Get(isSelected ? ColorRole::HighlightText : ink), TextFormat::Plain);
    }
}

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

// Square while the bar is tall enough, otherwise half its height, so the two arrows never overlap:
// a bar 16 wide and 20 high gets two of 10.
Rect ScrollBarUpArrow(const Rect& bar) {
    return Rect{bar.left, bar.top, bar.right, bar.top + std::min(bar.Width(), bar.Height() / 2)};
}

Rect ScrollBarDownArrow(const Rect& bar) {
    return Rect{bar.left, bar.bottom - std::min(bar.Width(), bar.Height() / 2), bar.right, bar.bottom};
}

// The thumb's length is the visible share of the track, and its place maps `first` onto the track
// left over. Take a bar 16 wide and 132 high from y = 0, with 50 rows of which 10 are visible: the
// track runs from 16 to 116 and the thumb is 20 long. With first 20 it starts at 16 + 80 * 20 / 40
// = 56; with first 40 it starts at 96 and touches the lower arrow.
Rect ScrollBarThumb(const ScrollBarLook& look) {
    const int trackTop = ScrollBarUpArrow(look.rect).bottom;
    const int track = ScrollBarDownArrow(look.rect).top - trackTop;
    const int scrollable = look.total - look.visible;
    // Also guards the divisions below, by the total and by the scrollable rows.
    if (look.total <= 0 || scrollable <= 0 || track <= kMinThumb) return Rect{};
    const int length = std::max(kMinThumb, track * look.visible / look.total);
    // The clamp holds the thumb on the track when `first` lies outside the scroll range.
    const int top = trackTop + (track - length) * std::clamp(look.first, 0, scrollable) / scrollable;
    return Rect{look.rect.left, top, look.rect.right, top + length};
}

ScrollBarPart ScrollBarPartAt(const ScrollBarLook& look, Point p) {
    if (look.rect.IsEmpty() || !look.rect.Contains(p)) return ScrollBarPart::None;
    if (ScrollBarUpArrow(look.rect).Contains(p)) return ScrollBarPart::UpArrow;
    if (ScrollBarDownArrow(look.rect).Contains(p)) return ScrollBarPart::DownArrow;
    const Rect thumb = ScrollBarThumb(look);
    if (thumb.Contains(p)) return ScrollBarPart::Thumb;
    // The arrows and the thumb are ruled out by now, so the point is on bare track and the side of
    // the thumb decides.
    return p.y < thumb.top ? ScrollBarPart::PageUp : ScrollBarPart::PageDown;
}

// At least 1 because other layout functions divide by it.
int ListRowHeight(const Font& font) { return std::max(1, font.Height()); }

int ListBoxVisibleRows(const Font& font, const Rect& listRect) {
    // The number of visible rows depends on the height alone, so no items and no scroll position
    // are needed.
    return LayOutRows(font, listRect, kSunkenEdge, 0, 0).bar.visible;
}

ScrollBarLook ListBoxScrollBar(const Font& font, const ListBoxLook& look) { return LayOut(font, look).bar; }

Rect ListBoxRowArea(const Font& font, const ListBoxLook& look) { return LayOut(font, look).rows; }

int ListBoxItemAt(const Font& font, const ListBoxLook& look, Point p) { return LayOut(font, look).ItemAt(p); }

// The counterpart of LayOutRows: 5 rows of 16 make a height of 82, and taking the frame off again
// leaves room for exactly 5. An empty list still gets the height of one row.
Rect DropDownListRect(const Font& font, int left, int top, int width, int rows) {
    return Rect{left, top, left + width, top + std::max(rows, 1) * ListRowHeight(font) + 2 * kListFrame};
}

int DropDownListVisibleRows(const Font& font, const DropDownListLook& look) { return LayOut(font, look).bar.visible; }

ScrollBarLook DropDownListScrollBar(const Font& font, const DropDownListLook& look) { return LayOut(font, look).bar; }

int DropDownListItemAt(const Font& font, const DropDownListLook& look, Point p) {
    return LayOut(font, look).ItemAt(p);
}

Rect DropDownListRowRect(const Font& font, const DropDownListLook& look, int index) {
    return LayOut(font, look).RowRect(index);
}

// The edge and the margin are taken off at top and bottom: a view 100 high with lines of 16 has 88
// left and shows 5 whole lines.
int TextViewVisibleLines(const Font& font, const Rect& viewRect) {
    return std::max(1, (viewRect.Height() - 2 * kSunkenEdge - 2 * kTextMargin) / ListRowHeight(font));
}

// The bar fills the whole height inside the edge, while the visible count leaves out the text
// margins.
ScrollBarLook TextViewScrollBar(const Font& font, const TextViewLook& look) {
    return BarAlong(look.rect.Deflated(kSunkenEdge), int(look.lines.size()), TextViewVisibleLines(font, look.rect),
                    look.firstLine);
}

// The caller states whether there is a bar, because that depends on the number of lines, which in
// turn depends on this width. A view 200 wide wraps at 188 without a bar.
int TextViewWrapWidth(const Rect& viewRect, bool withScrollBar) {
    return viewRect.Width() - 2 * kSunkenEdge - 2 * kTextMargin - (withScrollBar ? kScrollBarWidth : 0);
}

}  // namespace geometry

void PaintScrollBar(Canvas& canvas, const ScrollBarLook& look, const PaintContext& context) {
    // Lets the painters below call this without first asking whether a bar is needed.
    if (look.rect.IsEmpty()) return;
    const Palette& palette = context.palette;
    StylePainter::ScrollTrack(canvas, look.rect, palette);
    ArrowButton(canvas, geometry::ScrollBarUpArrow(look.rect), palette, true);
    ArrowButton(canvas, geometry::ScrollBarDownArrow(look.rect), palette, false);
    const Rect thumb = geometry::ScrollBarThumb(look);
    // With no thumb to show, the track and the arrows remain.
    if (thumb.IsEmpty()) return;
    canvas.FillRect(thumb, palette.Get(ColorRole::Face));
    StylePainter::RaisedEdge(canvas, thumb, palette);
}

void PaintListBox(Canvas& canvas, const ListBoxLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.FillRect(look.rect, palette.Get(look.enabled ? ColorRole::Window : ColorRole::Face));
    StylePainter::SunkenEdge(canvas, look.rect, palette);
    const RowLayout layout = LayOut(context.font, look);
    // A disabled list shows no highlight, even though the look still carries a selection.
    DrawRows(canvas, context.font, palette, layout.rows, look.items, look.top, look.enabled ? look.selected : -1,
             look.enabled ? ColorRole::WindowText : ColorRole::GrayText);
    // Dotted in the selection's text colour, so it shows on the highlight.
    if (look.focused && look.selected >= look.top && look.selected < int(look.items.size())) {
        // The selected row may be partly or wholly below the visible ones; the clip keeps its dots
        // off the edge.
        const Canvas::ClipScope rowsClip(canvas, layout.rows);
        StylePainter::FocusRect(canvas, layout.RowRect(look.selected), palette, ColorRole::HighlightText);
    }
    PaintScrollBar(canvas, layout.bar, context);
}

void PaintDropDownList(Canvas& canvas, const DropDownListLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.DrawFrame(look.rect, palette.Get(ColorRole::DarkShadow));
    // Fills only inside the frame, which has just been drawn and must survive.
    canvas.FillRect(look.rect.Deflated(kListFrame), palette.Get(ColorRole::Window));
    const RowLayout layout = LayOut(context.font, look);
    DrawRows(canvas, context.font, palette, layout.rows, look.items, look.top, look.highlighted, ColorRole::WindowText);
    PaintScrollBar(canvas, layout.bar, context);
}

void PaintTextView(Canvas& canvas, const TextViewLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.FillRect(look.rect, palette.Get(ColorRole::Window));
    StylePainter::SunkenEdge(canvas, look.rect, palette);
    const ScrollBarLook bar = geometry::TextViewScrollBar(context.font, look);
    Rect area = look.rect.Deflated(kSunkenEdge);
    // Must come before the text and the focus rectangle, so that neither runs under the bar.
    if (!bar.rect.IsEmpty()) area.right = bar.rect.left;
    {
        // This clip has to end with the block: the scroll bar lies outside `area` and is painted
        // afterwards.
        const Canvas::ClipScope areaClip(canvas, area);
        const Color ink = palette.Get(look.enabled ? ColorRole::WindowText : ColorRole::GrayText);
        const int lineHeight = geometry::ListRowHeight(context.font);
        // firstLine must not be negative, since row 0 uses it directly as an index. Drawing goes
        // on while a line starts above the bottom of the area, so a partial line can reach into
        // the lower margin.
        for (int row = 0; look.firstLine + row < int(look.lines.size()); ++row) {
            const int y = area.top + kTextMargin + row * lineHeight;
            if (y >= area.bottom) break;
            canvas.DrawText(context.font, Point{area.left + kTextMargin, y},
                            look.lines[std::size_t(look.firstLine + row)], ink);
        }
        // One pixel inside the area, it runs within the text margin and stays clear of where the
        // lines begin.
        if (look.focused) StylePainter::FocusRect(canvas, area.Deflated(1), palette);
    }
    PaintScrollBar(canvas, bar, context);
}

}  // namespace winlite::paint
