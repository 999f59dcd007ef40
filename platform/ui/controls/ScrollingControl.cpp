/*
 * Routes key and left-button presses to the derived control and ends their handling there, while
 * focus changes request a repaint and still go on to CWnd.
 */
#include "ui/controls/ScrollingControl.h"

LRESULT CScrollingControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnMouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

winlite::paint::Point CScrollingControl::InParent(POINT p) const
{
    // The control's rectangle is in the parent's coordinates, so its corner is the offset: client
    // (5, 3) in a control at (100, 40) becomes (105, 43).
    return winlite::paint::Point{static_cast<int>(p.x + State().rect.left), static_cast<int>(p.y + State().rect.top)};
}
