// Input from the display and the injector becomes messages for the window it is meant for:
// keys for the active window's focus, the mouse for the window and control below it.

#include "ui/windows/Desktop.h"

#include "ui/input/KeyboardState.h"

namespace winlite {

UINT CurrentModifiers()
{
    UINT mods = 0;
    if (Keyboard().IsDown(VK_SHIFT))
        mods |= kModShift;
    if (Keyboard().IsDown(VK_CONTROL))
        mods |= kModControl;
    if (Keyboard().IsDown(VK_MENU))
        mods |= kModAlt;
    return mods;
}

CWnd* Desktop::KeyTarget() const
{
    if (!m_active)
        return nullptr;
    CWnd* focus = m_active->State().focus;
    return focus ? focus : m_active;
}

void Desktop::OnInput(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::KeyDown:
        Keyboard().KeyDown(static_cast<int>(event.virtualKey));
        RouteKey(event);
        break;
    case InputEvent::Kind::KeyUp:
        Keyboard().KeyUp(static_cast<int>(event.virtualKey));
        RouteKey(event);
        break;
    case InputEvent::Kind::Char:
        if (CWnd* target = KeyTarget(); target && m_active->State().enabled)
            Post(MSG{target->m_hWnd, WM_CHAR, static_cast<unsigned char>(event.character), 0, 0});
        break;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
    case InputEvent::Kind::MouseMove:
        RouteMouse(event);
        break;
    case InputEvent::Kind::Exposed:
        if (CWnd* window = FindByBackendId(event.windowId))
            window->Invalidate();
        break;
    case InputEvent::Kind::Moved:
        // The window manager or the user moved the window: its place is where it now stands.
        if (CWnd* window = FindByBackendId(event.windowId)) {
            CRect& rect = window->State().rect;
            rect.OffsetRect(event.x - rect.left, event.y - rect.top);
        }
        break;
    case InputEvent::Kind::FocusLost:
        // What holds the mouse lets it go, so that nothing of the program (an open list above
        // the other windows) waits for a press that now goes to another program.
        if (CWnd* holder = m_capture) {
            holder->SendMessage(WM_CANCELMODE);
            if (m_capture == holder)
                m_capture = nullptr;
        }
        break;
    case InputEvent::Kind::FocusOffered:
        // Whichever window the window manager offers the keyboard to (the disabled owner of a
        // modal window its user clicked on, or the modal window on the owner's behalf), the
        // active window takes it, as a click on the owner's client area makes it do.
        if (m_active && m_active->State().surface && m_active->State().visible)
            m_active->State().surface->TakeFocus();
        break;
    case InputEvent::Kind::CloseRequest: {
        CWnd* window = event.windowId ? FindByBackendId(event.windowId) : m_active;
        if (window && window->State().enabled)
            Post(MSG{window->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0, 0});
        break;
    }
    }
}

void Desktop::RouteKey(const InputEvent& event)
{
    CWnd* target = KeyTarget();
    // A modal window's owner is disabled and takes no input; keys go to the active window.
    if (!target || !m_active->State().enabled)
        return;
    const UINT mods = CurrentModifiers();
    const bool down = event.kind == InputEvent::Kind::KeyDown;
    const bool system = (mods & kModAlt) != 0 || event.virtualKey == VK_MENU;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    const UINT flags = event.typesApart ? kKeyTypesApart : 0;
    Post(MSG{target->m_hWnd, message, event.virtualKey, static_cast<LPARAM>(mods | flags), 0});
}

void Desktop::RouteMouse(const InputEvent& event)
{
    CWnd* window = event.windowId ? FindByBackendId(event.windowId) : m_active;
    if (!window)
        return;
    if (!window->State().enabled) {
        // A click on the owner of a modal window brings the modal window back to the front,
        // where a window manager may have raised the owner over it.
        if (event.kind == InputEvent::Kind::MouseDown && m_active && m_active != window)
            Activate(m_active);
        return;
    }
    const UINT message = event.kind == InputEvent::Kind::MouseDown ? WM_LBUTTONDOWN
                         : event.kind == InputEvent::Kind::MouseUp ? WM_LBUTTONUP
                                                                   : WM_MOUSEMOVE;
    if (message == WM_LBUTTONDOWN)
        Activate(window);

    CWnd* target = m_capture;
    if (!target || target->GetTopLevelParent() != window) {
        target = window;
        const POINT p{event.x, event.y};
        for (CWnd* child : window->State().children) {
            if (child->State().visible && child->HitTest(p)) {
                target = child;
                break;
            }
        }
    }
    int x = event.x;
    int y = event.y;
    if (target != window) {
        x -= target->State().rect.left;
        y -= target->State().rect.top;
    }
    // A disabled control is never activated: its mouse input goes nowhere.
    if (!target->State().enabled)
        return;
    // As the system does, the message says which keys were held when the mouse moved.
    const UINT mods = CurrentModifiers();
    WPARAM held = 0;
    if (mods & kModShift)
        held |= MK_SHIFT;
    if (mods & kModControl)
        held |= MK_CONTROL;
    if (message == WM_LBUTTONDOWN)
        held |= MK_LBUTTON;
    Post(MSG{target->m_hWnd, message, held, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0});
}

}  // namespace winlite
