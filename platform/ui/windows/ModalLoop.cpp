#include "ui/windows/ModalLoop.h"

#include "ui/windows/Desktop.h"
#include "ui/input/KeyMap.h"
#include "ui/input/KeyboardState.h"

using winlite::Desktop;

namespace winlite {

int ModalLoop::Run()
{
    if (m_running || m_ran)
        return -1;
    m_ran = true;
    m_running = true;
    struct RunningFlag {
        bool& flag;
        ~RunningFlag() { flag = false; }
    } runningFlag{m_running};

    Desktop& desktop = Desktop::Instance();
    while (!m_done) {
        MSG msg;
        if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit belongs to the outermost loop: leave it queued for that one.
                desktop.Post(msg);
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        if (!m_done)
            desktop.WaitForWork();
    }
    return m_result;
}

void ModalLoop::Done(int result)
{
    if (m_done)
        return;
    m_done = true;
    m_result = result;
}

bool PumpWaitingMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            Desktop::Instance().Post(msg);
            return false;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return true;
}

}  // namespace winlite

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT removeMessage)
{
    Desktop& desktop = Desktop::Instance();
    const bool remove = (removeMessage & PM_REMOVE) != 0;
    if (desktop.Peek(*msg, remove))
        return TRUE;
    // The queue is empty: automation requests and test scripts are answered here, in
    // every loop and pump alike, and may have fed new input.
    desktop.RunPollHandlers();
    return desktop.Peek(*msg, remove) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    const UINT mods = static_cast<UINT>(msg->lParam);
    if (mods & (winlite::kModControl | winlite::kModAlt | winlite::kKeyTypesApart))
        return FALSE;
    const char ch = winlite::CharForKey(static_cast<UINT>(msg->wParam), (mods & winlite::kModShift) != 0);
    if (ch == 0)
        return FALSE;
    Desktop::Instance().PostNext(MSG{msg->hwnd, WM_CHAR, static_cast<unsigned char>(ch), 0, 0});
    return TRUE;
}

namespace {

// Offers the message to its window and then to each window that window lies in.
bool PreTranslate(CWnd* window, MSG& msg)
{
    for (CWnd* w = window; w; w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr) {
        if (w->PreTranslateMessage(&msg))
            return true;
    }
    return false;
}

}  // namespace

LRESULT DispatchMessage(const MSG* msg)
{
    // Once its key message is handled, a press no longer counts as "pressed since".
    struct PressHandled {
        int key;
        ~PressHandled()
        {
            if (key >= 0)
                winlite::Keyboard().KeyMessageHandled(key);
        }
    } pressHandled{msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN ? static_cast<int>(msg->wParam) : -1};

    CWnd* window = CWnd::FromHandle(msg->hwnd);
    if (!window)
        return 0;
    MSG offered = *msg;
    if (msg->message != WM_PAINT && PreTranslate(window, offered))
        return 0;
    switch (msg->message) {
    case WM_PAINT:
        Desktop::Instance().PaintWindow(window);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
        // A control that holds the focus while disabled takes no input.
        if (!window->IsWindowEnabled())
            return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (!window->IsWindowEnabled())
            return 0;
        break;
    default:
        break;
    }
    return window->SendMessage(msg->message, msg->wParam, msg->lParam);
}
