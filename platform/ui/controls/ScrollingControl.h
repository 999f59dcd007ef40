#pragma once
// What the list box and the text view share: they take the arrow keys and the mouse presses
// for themselves, and repaint as the focus comes and goes (their focus is drawn).

#include "paint/Geometry.h"
#include "ui/windows/Wnd.h"

class CScrollingControl : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT GetDlgCode(const MSG*) const override { return DLGC_WANTARROWS; }

protected:
    virtual void OnKeyDown(UINT virtualKey) = 0;
    virtual void OnMouseDown(POINT clientPoint) = 0;
    // A client point in the parent's coordinates, where the control is painted.
    winlite::paint::Point InParent(POINT clientPoint) const;
};
