// The classic global calls on window handles, for code that holds an HWND. A stale handle
// finds no window, and the call answers as for a bad handle (0, FALSE or nullptr).

#include "ui/windows/Desktop.h"
#include "ui/windows/Wnd.h"

using winlite::Desktop;

namespace {
// Lets the wrappers below hand on a CWnd result without a test of their own: no window becomes a
// null handle.
HWND HandleOf(const CWnd* window)
{
    return window ? window->m_hWnd : nullptr;
}
}  // namespace

BOOL IsWindow(HWND hwnd)
{
    return Desktop::Instance().IsWindow(hwnd) ? TRUE : FALSE;
}

// Runs the window's procedure before it returns. A stale handle gives 0, which a handler may also
// answer, so 0 alone does not prove a failure.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle is no error here, unlike in the other calls: the message is queued for no
    // window in particular, and the answer is TRUE.
    if (!hwnd) {
        Desktop::Instance().Post(MSG{nullptr, message, wParam, lParam, 0});
        return TRUE;
    }
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->PostMessage(message, wParam, lParam) : FALSE;
}

void PostQuitMessage(int exitCode)
{
    // The quit is queued, not acted on here, so the caller goes on running. The exit code travels
    // in wParam; a negative one such as -1 survives the cast back to int.
    Desktop::Instance().Post(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0});
}

HWND GetActiveWindow()
{
    return HandleOf(CWnd::GetActiveWindow());
}

HWND GetFocus()
{
    return HandleOf(CWnd::GetFocus());
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, void* timerProc)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->SetTimer(idEvent, elapseMs, timerProc) : 0;
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->KillTimer(idEvent) : FALSE;
}

// TRUE means that the window was disabled before the call, not that the call succeeded. FALSE
// therefore stands for a window that was enabled as well as for a stale handle.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->EnableWindow(enable) : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->IsWindowEnabled() : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->IsWindowVisible() : FALSE;
}

BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->ShowWindow(cmdShow) : FALSE;
}

BOOL DestroyWindow(HWND hwnd)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? window->DestroyWindow() : FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    CWnd* window = CWnd::FromHandle(dialog);
    return window ? HandleOf(window->GetDlgItem(id)) : nullptr;
}

HWND GetParent(HWND hwnd)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? HandleOf(window->GetParent()) : nullptr;
}

// Answers the previous focus, so nullptr can also mean that nothing had it.
HWND SetFocus(HWND hwnd)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    return window ? HandleOf(window->SetFocus()) : nullptr;
}
