/*
 * Runs push buttons, default buttons, owner-drawn buttons and group boxes from one class, told
 * apart by the style bits. Mouse and space bar each track a press of their own, share the pressed
 * look and end in Click, which notifies the parent. Losing the focus or being disabled cancels
 * both without a click.
 */
#include "ui/controls/Button.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/WindowEvents.h"

namespace {
// The initializer runs for its side effect: it registers the factory for "button" during static
// initialization.
const bool registered = winlite::RegisterControlClass("button", [](DWORD) { return std::make_unique<CButton>(); });
}

CButton::Kind CButton::ButtonKind() const
{
    switch (State().style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON:
        return Kind::Default;
    case BS_GROUPBOX:
        return Kind::GroupBox;
    case BS_OWNERDRAW:
        return Kind::Owner;
    default:
        return Kind::Push;
    }
}

// A group box returns early, so it gets no click action and is not marked focusable here. For the
// rest, the default mark follows m_defaultLook, which BM_SETSTYLE can change after creation.
winlite::ControlDescription CButton::Describe() const
{
    winlite::ControlDescription description = CWnd::Describe();
    winlite::NameByMnemonic(description);
    switch (ButtonKind()) {
    case Kind::Default:
        description.className = "defbutton";
        break;
    case Kind::GroupBox:
        description.className = "groupbox";
        description.role = winlite::ControlRole::Grouping;
        return description;
    case Kind::Owner:
        description.className = "ownerbutton";
        break;
    default:
        description.className = "button";
        break;
    }
    description.role = winlite::ControlRole::PushButton;
    description.action = winlite::ControlAction::Click;
    description.focusable = true;
    description.isDefault = m_defaultLook;
    return description;
}

void CButton::OnCreated()
{
    m_defaultLook = ButtonKind() == Kind::Default;
}

UINT CButton::GetDlgCode(const MSG*) const
{
    switch (ButtonKind()) {
    case Kind::Push:
    case Kind::Default:
        return DLGC_BUTTON | (m_defaultLook ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case Kind::GroupBox:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

// A group box reports no hit, so it does not claim points that lie over the controls it frames.
bool CButton::HitTest(POINT point) const
{
    return ButtonKind() != Kind::GroupBox && CWnd::HitTest(point);
}

void CButton::SetPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    Invalidate();
}

// State is checked at the moment of the click, so a disabled or hidden button notifies nobody,
// even for BM_CLICK.
void CButton::Click()
{
    if (!IsWindowEnabled() || !IsWindowVisible())
        return;
    NotifyParent(BN_CLICKED);
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ButtonKind() == Kind::GroupBox)
        return CWnd::WindowProc(message, wParam, lParam);
    winlite::Desktop& desktop = winlite::Desktop::Instance();
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus();
        m_mouseHeld = true;
        // With the capture, moves and the release reach the button even outside its area. Dragging
        // out lifts the pressed look and dragging back restores it.
        desktop.SetCapture(this);
        SetPressed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_mouseHeld) {
            RECT client;
            GetClientRect(&client);
            SetPressed(CRect(client).PtInRect(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!m_mouseHeld)
            return 0;
        m_mouseHeld = false;
        if (desktop.Capture() == this)
            desktop.SetCapture(nullptr);
        RECT client;
        GetClientRect(&client);
        const bool over = CRect(client).PtInRect(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // The press is fully undone before Click, because the parent's handler may run a dialog or
        // change this button. Nothing touches the object after Click.
        SetPressed(false);
        if (over)
            Click();
        return 0;
    }
    case WM_KEYDOWN:
        // Auto-repeat sends further key-downs while space is held; the flag lets only the first
        // count. The click waits for the release.
        if (wParam == VK_SPACE && !m_spaceHeld) {
            m_spaceHeld = true;
            SetPressed(true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && m_spaceHeld) {
            m_spaceHeld = false;
            SetPressed(false);
            Click();
        }
        return 0;
    case WM_KILLFOCUS:
    case WM_ENABLE:
        // WM_ENABLE with a nonzero wParam means the button was enabled, which leaves the press
        // alone.
        if (message == WM_KILLFOCUS || wParam == 0) {
            m_spaceHeld = false;
            m_mouseHeld = false;
            if (desktop.Capture() == this)
                desktop.SetCapture(nullptr);
            SetPressed(false);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case BM_CLICK:
        Click();
        return 0;
    case BM_SETSTYLE:
        // Only the look changes, not the stored style: a BS_PUSHBUTTON given BS_DEFPUSHBUTTON here
        // still has Kind::Push, but GetDlgCode now answers DLGC_DEFPUSHBUTTON. A nonzero lParam
        // asks for the repaint.
        if (const bool wears = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON; wears != m_defaultLook) {
            m_defaultLook = wears;
            if (lParam)
                Invalidate();
            winlite::ReportWindowEvent(*this, winlite::WindowEvent::StateChanged);
        }
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
