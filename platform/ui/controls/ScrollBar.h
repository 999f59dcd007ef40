#pragma once
// The vertical scroll bar that the list box (ListBox.h) and the text view (TextView.h) show
// along their right edge.

#include "ui/windows/PaintContext.h"
#include "ui/windows/WinTypes.h"

namespace winlite {

// A vertical scroll bar over `total` rows of which `visible` fit, first shown `position`.
// Geometry is in the control's client coordinates.
struct VScrollBar {
    static constexpr int kWidth = 16;

    CRect bar;  // the whole bar; empty when every row fits
    int total = 0;
    int visible = 0;
    int position = 0;

    enum class Part { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

    // The bar of a control that lies at `controlRect` in its parent with a `border` round
    // its client area: along the right edge inside the border, shown only when the rows do
    // not all fit.
    static VScrollBar InsideBorder(const CRect& controlRect, int border, int total, int visible, int position);
    // That control's client area inside the border, left of the bar when it is shown.
    CRect AreaBeside(const CRect& controlRect, int border) const;

    bool Shown() const { return !bar.IsRectEmpty(); }
    int MaxPosition() const { return total > visible ? total - visible : 0; }
    CRect UpArrow() const;
    CRect DownArrow() const;
    CRect Thumb() const;
    Part HitTest(POINT p) const;
    // The position after a click on `part`.
    int Scrolled(Part part) const;

    // `offset` is where the control's client area lies on the canvas.
    void Paint(PaintContext& context, POINT offset) const;
};

}  // namespace winlite
