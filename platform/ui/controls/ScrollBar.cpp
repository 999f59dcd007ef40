#include "ui/controls/ScrollBar.h"

#include "paint/StylePainter.h"

#include <algorithm>

namespace winlite {
namespace {

constexpr int kMinThumb = 8;

paint::Rect ToCanvas(const CRect& r, POINT offset)
{
    return ToPaintRect(r).Offset(offset.x, offset.y);
}

// A raised square with a small black triangle pointing up or down.
void PaintArrowButton(PaintContext& context, const paint::Rect& rect, bool up)
{
    paint::Canvas& canvas = context.Canvas();
    const paint::Palette& palette = context.Palette();
    canvas.FillRect(rect, palette.Get(paint::ColorRole::Face));
    paint::StylePainter::RaisedEdge(canvas, rect, palette);
    const paint::Color ink = palette.Get(paint::ColorRole::ButtonText);
    const int cx = rect.left + rect.Width() / 2;
    const int cy = rect.top + rect.Height() / 2;
    for (int row = 0; row < 4; ++row) {
        const int y = up ? cy - 2 + row : cy + 1 - row;
        canvas.DrawHLine(cx - row, y, 2 * row + 1, ink);
    }
}

}  // namespace

VScrollBar VScrollBar::InsideBorder(const CRect& controlRect, int border, int total, int visible, int position)
{
    VScrollBar bar;
    bar.total = total;
    bar.visible = visible;
    bar.position = position;
    if (total > visible) {
        const LONG width = controlRect.Width();
        bar.bar = CRect(width - border - kWidth, border, width - border, controlRect.Height() - border);
    }
    return bar;
}

CRect VScrollBar::AreaBeside(const CRect& controlRect, int border) const
{
    const LONG right = Shown() ? bar.left : controlRect.Width() - border;
    return CRect(border, border, right, controlRect.Height() - border);
}

CRect VScrollBar::UpArrow() const
{
    return CRect(bar.left, bar.top, bar.right, bar.top + std::min<LONG>(kWidth, bar.Height() / 2));
}

CRect VScrollBar::DownArrow() const
{
    return CRect(bar.left, bar.bottom - std::min<LONG>(kWidth, bar.Height() / 2), bar.right, bar.bottom);
}

CRect VScrollBar::Thumb() const
{
    const LONG trackTop = UpArrow().bottom;
    const LONG track = DownArrow().top - trackTop;
    if (total <= 0 || visible >= total || track <= kMinThumb)
        return CRect();
    const LONG length = std::max<LONG>(kMinThumb, track * visible / total);
    const LONG travel = track - length;
    const LONG top = trackTop + (MaxPosition() ? travel * position / MaxPosition() : 0);
    return CRect(bar.left, top, bar.right, top + length);
}

VScrollBar::Part VScrollBar::HitTest(POINT p) const
{
    if (!Shown() || !bar.PtInRect(p))
        return Part::None;
    if (UpArrow().PtInRect(p))
        return Part::UpArrow;
    if (DownArrow().PtInRect(p))
        return Part::DownArrow;
    const CRect thumb = Thumb();
    if (thumb.PtInRect(p))
        return Part::Thumb;
    return p.y < thumb.top ? Part::PageUp : Part::PageDown;
}

int VScrollBar::Scrolled(Part part) const
{
    const int page = std::max(1, visible);
    int next = position;
    switch (part) {
    case Part::UpArrow: next -= 1; break;
    case Part::DownArrow: next += 1; break;
    case Part::PageUp: next -= page; break;
    case Part::PageDown: next += page; break;
    default: break;
    }
    return std::clamp(next, 0, MaxPosition());
}

void VScrollBar::Paint(PaintContext& context, POINT offset) const
{
    if (!Shown())
        return;
    paint::Canvas& canvas = context.Canvas();
    const paint::Palette& palette = context.Palette();
    paint::StylePainter::ScrollTrack(canvas, ToCanvas(bar, offset), palette);
    PaintArrowButton(context, ToCanvas(UpArrow(), offset), true);
    PaintArrowButton(context, ToCanvas(DownArrow(), offset), false);
    const CRect thumb = Thumb();
    if (!thumb.IsRectEmpty()) {
        const paint::Rect r = ToCanvas(thumb, offset);
        canvas.FillRect(r, palette.Get(paint::ColorRole::Face));
        paint::StylePainter::RaisedEdge(canvas, r, palette);
    }
}

}  // namespace winlite
