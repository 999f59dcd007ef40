// The classic global calls on window handles, for code that holds an HWND.

#include "ui/windows/Desktop.h"
#include "ui/windows/Wnd.h"

using winlite::Desktop;

// Turns calls on a raw handle into calls on the window object behind it. The handle is that
// object's own pointer, so the Desktop is asked about it before it is followed; a null or stale
// handle then gives 0 or FALSE. Messages meant for no window go straight to the Desktop.
BOOL IsWindow(HWND hwnd)
{
    return hwnd && Desktop::Instance().IsWindow(hwnd) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return IsWindow(hwnd) ? hwnd->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle is no failure here: the message is posted without a window, while a stale
    // handle still gets FALSE.
    if (!hwnd) {
        Desktop::Instance().Post(MSG{nullptr, message, wParam, lParam, 0});
        return TRUE;
    }
    return IsWindow(hwnd) ? hwnd->PostMessage(message, wParam, lParam) : FALSE;
}

void PostQuitMessage(int exitCode)
{
    Desktop::Instance().Post(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0});
}

HWND GetActiveWindow()
{
    return CWnd::GetActiveWindow();
}

HWND GetFocus()
{
    return CWnd::GetFocus();
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, void* timerProc)
{
    return IsWindow(hwnd) ? hwnd->SetTimer(idEvent, elapseMs, timerProc) : 0;
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent)
{
    return IsWindow(hwnd) ? hwnd->KillTimer(idEvent) : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    return IsWindow(hwnd) ? hwnd->EnableWindow(enable) : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    return IsWindow(hwnd) ? hwnd->IsWindowEnabled() : FALSE;
}
