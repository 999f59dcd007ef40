/*
 * Implements the window object: its creation, its messages, its focus and its geometry, all kept
 * in m_state. A message goes from SendMessage through WindowProc to the message map, and to
 * DefWindowProc when no handler took it. A top-level window has a surface of its own and holds the
 * focus and the invalid area for its children, so calls on a child first look for that window. The
 * handle is set last on creation and cleared on destruction, and much of the code takes a null
 * handle as a sign to do nothing.
 */
#include "ui/windows/Wnd.h"

#include "ui/windows/ClassIcon.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/WinApp.h"
#include "ui/windows/WindowEvents.h"

#include <algorithm>
#include <cstring>

using winlite::Desktop;
using winlite::DisplayBackend;

CWnd::CWnd() = default;

CWnd* CWnd::FromHandle(HWND hwnd)
{
    return Desktop::Instance().FindWindow(hwnd);
}

// Virtual calls made during this destruction reach CWnd's own versions, since the derived part is
// already gone. A class that needs its overrides to run must destroy the window earlier.
CWnd::~CWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

// The parent must not be null. It gets a plain pointer in its children list, which DestroyWindow
// takes out again; the place in that list is also the order in which GetDlgItem searches.
void CWnd::CreateChild(CWnd* parent, const char* className, const char* text, int id, DWORD style,
                       const CRect& rect)
{
    m_state.className = className;
    m_state.text = text ? text : "";
    m_state.id = id;
    m_state.style = style | WS_CHILD;
    m_state.rect = rect;
    m_state.enabled = (style & WS_DISABLED) == 0;
    m_state.visible = (style & WS_VISIBLE) != 0;
    m_state.parent = parent;
    parent->m_state.children.push_back(this);
    m_hWnd = Desktop::Instance().AddWindow(this);
}

void CWnd::CreateTopLevel(const char* className, const char* caption, DWORD style, const CRect& screenRect,
                          CWnd* owner)
{
    CreateTopLevel(className, caption, style, screenRect, owner, false);
}

void CWnd::CreatePopup(const char* className, const CRect& screenRect, CWnd* owner)
{
    CreateTopLevel(className, "", WS_POPUP, screenRect, owner, true);
}

void CWnd::CreateTopLevel(const char* className, const char* caption, DWORD style, const CRect& screenRect,
                          CWnd* owner, bool popup)
{
    m_state.className = className;
    m_state.text = caption ? caption : "";
    // WS_VISIBLE is dropped, so a top-level window starts hidden whatever the caller asked for and
    // appears through ShowWindow.
    m_state.style = style & ~WS_CHILD & ~WS_VISIBLE;
    m_state.rect = screenRect;
    m_state.enabled = (style & WS_DISABLED) == 0;
    m_state.visible = false;
    m_state.parent = owner;
    m_state.popup = popup;
    // One counter serves ordinary windows and popups alike, so a later window has a higher serial,
    // and a number is not used again after its window is gone.
    static std::uint64_t nextSerial = 1;
    m_state.serial = nextSerial++;
    DisplayBackend& backend = Desktop::Instance().Backend();
    m_state.surface = popup ? backend.CreatePopupWindow(screenRect.Width(), screenRect.Height())
                            : backend.CreateWindow(screenRect.Width(), screenRect.Height());
    m_state.surface->SetTitle(m_state.text.GetString());
    m_state.surface->SetGeometry(screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height());
    winlite::ShowClassIcon(*this);
    m_hWnd = Desktop::Instance().AddWindow(this);
    Desktop::Instance().AddTopLevel(this);
}

// Answers FALSE when there is no window, so a second call does no harm. WM_DESTROY is shown to the
// spy but not sent through WindowProc; cleanup belongs in OnWindowDestroyed.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    Desktop::Instance().Spy(m_hWnd, WM_DESTROY, 0, 0);
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::Destroyed);
    // A copy is walked because each child erases itself from the parent's list while it is
    // destroyed, which would upset a loop over the list itself.
    const std::vector<CWnd*> children = m_state.children;
    for (CWnd* child : children)
        child->DestroyWindow();
    // The owned controls are freed after the loop, when their handles are already null, so their
    // destructors do not destroy them a second time.
    m_state.owned.clear();
    if (CWnd* parent = m_state.parent; parent && (m_state.style & WS_CHILD)) {
        std::erase(parent->m_state.children, this);
        if (parent->m_state.focus == this)
            parent->m_state.focus = nullptr;
        parent->InvalidateRect(&m_state.rect);
    }
    Desktop::Instance().ForgetWindow(this);
    m_state.surface.reset();
    m_state.focus = nullptr;
    m_hWnd = nullptr;
    // Called last, with the handle null and the surface gone. Nothing after it touches the object.
    OnWindowDestroyed();
    return TRUE;
}

// Puts this object in the place of an existing control: it copies the control's state, takes its
// position in the parent's children and inherits its focus. It answers TRUE without any change
// when this object already is that control, and FALSE when the parent is null or has no such
// control.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* original = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    if (!original || original == this)
        return original == this;
    winlite::WindowState& from = original->m_state;
    m_state.className = from.className;
    m_state.text = from.text;
    m_state.id = from.id;
    m_state.style = from.style;
    m_state.rect = from.rect;
    m_state.enabled = from.enabled;
    m_state.visible = from.visible;
    m_state.parent = parent;
    m_hWnd = Desktop::Instance().AddWindow(this);
    std::replace(parent->m_state.children.begin(), parent->m_state.children.end(), original, this);
    if (parent->m_state.focus == original)
        parent->m_state.focus = this;
    Desktop::Instance().ForgetWindow(original);
    // The old object loses its handle before it may be freed below. Otherwise its destructor would
    // call DestroyWindow and disturb the parent that this object has just joined.
    original->m_hWnd = nullptr;
    original->m_state.parent = nullptr;
    std::erase_if(parent->m_state.owned, [original](const auto& owned) { return owned.get() == original; });
    Invalidate();
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    Desktop::Instance().Spy(m_hWnd, message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return FALSE;
    Desktop::Instance().Post(MSG{m_hWnd, message, wParam, lParam, 0});
    return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(id);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

// Packs the control's id into the low word and the code into the high word: id 5 with code 1 gives
// 0x00010005. OnCommand takes the two apart again, so ids must fit in 16 bits.
void CWnd::NotifyParent(UINT code)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

// An entry for the exact message wins. After that, commands go to OnCommand, while timer and close
// messages look for their own kinds of entry. When handled stays false, WindowProc goes on to
// DefWindowProc and the 0 returned here is not used.
LRESULT CWnd::DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    const winlite::MessageMap* map = GetMessageMap();
    if (const auto* entry = map->FindMessage(message)) {
        handled = true;
        return entry->call(*this, wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        handled = OnCommand(wParam, lParam) != FALSE;
        return 0;
    case WM_TIMER:
        if (const auto* entry = map->FindEntry(winlite::MapEntryKind::Timer)) {
            handled = true;
            return entry->call(*this, wParam, lParam);
        }
        return 0;
    case WM_CLOSE:
        if (const auto* entry = map->FindEntry(winlite::MapEntryKind::Close)) {
            handled = true;
            return entry->call(*this, wParam, lParam);
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers can send further messages to the same window. Saving and restoring the current
    // message keeps Default working on the outer message once an inner one has returned.
    const MSG saved = m_currentMessage;
    m_currentMessage = MSG{m_hWnd, message, wParam, lParam, 0};
    bool handled = false;
    LRESULT result = DispatchToMap(message, wParam, lParam, handled);
    // A handler may have destroyed the window, and then the default handling is left out.
    if (!handled && m_hWnd)
        result = DefWindowProc(message, wParam, lParam);
    m_currentMessage = saved;
    return result;
}

// Repeats the current message with its original parameters, so it has a meaning only while
// WindowProc is handling one.
LRESULT CWnd::Default()
{
    return DefWindowProc(m_currentMessage.message, m_currentMessage.wParam, m_currentMessage.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (const auto* entry = GetMessageMap()->FindCommand(id, code)) {
        entry->call(*this, wParam, lParam);
        return TRUE;
    }
    // Commands that a top-level window leaves alone go on to the application (ID_HELP).
    if (!(m_state.style & WS_CHILD)) {
        if (CWinApp* app = AfxGetApp())
            return app->OnCmdMsg(id, code);
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        // lParam must point to a terminated string; SetWindowText passes an empty one in place of
        // null.
        m_state.text = reinterpret_cast<const char*>(lParam);
        if (m_state.surface)
            m_state.surface->SetTitle(m_state.text.GetString());
        Invalidate();
        winlite::ReportWindowEvent(*this, winlite::WindowEvent::TextChanged);
        return TRUE;
    case WM_GETTEXTLENGTH:
        return m_state.text.GetLength();
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buffer || max <= 0)
            return 0;
        // One byte is kept for the terminator: a buffer of 5 gets "Butt" from "Button", and the
        // answer is 4.
        const int count = std::min(max - 1, m_state.text.GetLength());
        std::memcpy(buffer, m_state.text.GetString(), static_cast<std::size_t>(count));
        buffer[count] = '\0';
        return count;
    }
    case WM_SYSCOMMAND:
        // The low four bits are masked off because the system may use them for itself, so a
        // command compares equal whatever they hold.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(WM_CLOSE);
        return 0;
    default:
        return 0;
    }
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

const winlite::MessageMap* CWnd::GetThisMessageMap()
{
    static const winlite::MessageMap map(nullptr, {});
    return &map;
}

const winlite::MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

winlite::ControlDescription CWnd::Describe() const
{
    winlite::ControlDescription description;
    description.role = (m_state.style & WS_CHILD) ? winlite::ControlRole::Unknown : winlite::ControlRole::Window;
    GetWindowText(description.text);
    description.name = description.text;
    return description;
}

// Lists direct children only, in the order of the children list. Each text comes from the child's
// Describe, so a control can present itself differently from its raw state.
std::vector<winlite::AutomationControl> CWnd::AutomationControls() const
{
    std::vector<winlite::AutomationControl> controls;
    for (const CWnd* child : m_state.children) {
        const winlite::WindowState& state = child->m_state;
        const winlite::ControlDescription description = child->Describe();
        controls.push_back(winlite::AutomationControl{state.id, description.className, state.enabled, state.visible,
                                                      m_state.focus == child, state.rect, description.text});
    }
    return controls;
}

void CWnd::Paint(winlite::PaintContext&) {}

void CWnd::SetWindowText(const char* text)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

// Asks for the length first and then for the text, both by message, so a class that handles these
// messages decides what is read. The extra byte is for the terminator.
void CWnd::GetWindowText(CString& text) const
{
    const int length = GetWindowTextLength();
    char* buffer = text.GetBuffer(length + 1);
    GetWindowText(buffer, length + 1);
    text.ReleaseBuffer(length);
}

int CWnd::GetWindowText(char* buffer, int maxCount) const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                                                 reinterpret_cast<LPARAM>(buffer)));
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetDlgItemText(int id, const char* text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

// Searches direct children only; with duplicate ids the first in the list is found.
CWnd* CWnd::GetDlgItem(int id) const
{
    for (CWnd* child : m_state.children) {
        if (child->m_state.id == id)
            return child;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_state.id;
}

CWnd* CWnd::GetParent() const
{
    return m_state.parent;
}

// Stops at the first window without WS_CHILD. A top-level window's parent field names its owner,
// which must not be followed here.
CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* window = this;
    while ((window->m_state.style & WS_CHILD) && window->m_state.parent)
        window = window->m_state.parent;
    return const_cast<CWnd*>(window);
}

// Answers whether the window was disabled before. Messages and events go out only on a real
// change, and a control being disabled first lets go of the mouse capture and the focus.
BOOL CWnd::EnableWindow(BOOL enable)
{
    const BOOL wasDisabled = m_state.enabled ? FALSE : TRUE;
    const bool enabled = enable != FALSE;
    if (m_state.enabled != enabled) {
        m_state.enabled = enabled;
        if (!enabled && Desktop::Instance().Capture() == this)
            Desktop::Instance().SetCapture(nullptr);
        // SetFocus may still give the disabled control the focus afterwards.
        if (!enabled)
            GiveUpFocus();
        SendMessage(WM_ENABLE, enabled ? 1 : 0);
        Invalidate();
        winlite::ReportWindowEvent(*this, winlite::WindowEvent::StateChanged);
    }
    return wasDisabled;
}

void CWnd::GiveUpFocus()
{
    if (CWnd* top = GetTopLevelParent(); top != this && top->m_state.focus == this) {
        // Cleared before the message is sent, so a WM_KILLFOCUS handler that asks HasFocus already
        // gets false.
        top->m_state.focus = nullptr;
        SendMessage(WM_KILLFOCUS);
        top->OnFocusMoved(nullptr);
        winlite::ReportWindowEvent(*this, winlite::WindowEvent::FocusLost);
    }
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && m_state.enabled ? TRUE : FALSE;
}

// Answers the earlier visibility, not success. Any command but SW_HIDE shows the window, and a
// call that changes nothing sends no message.
BOOL CWnd::ShowWindow(int cmdShow)
{
    const BOOL wasVisible = m_state.visible ? TRUE : FALSE;
    const bool visible = cmdShow != SW_HIDE;
    if (m_state.visible == visible)
        return wasVisible;
    if (!visible) {
        // Marks the place the window is leaving, so that what lies beneath it is painted again.
        Invalidate();
        GiveUpFocus();
    }
    m_state.visible = visible;
    if (m_state.surface)
        m_state.surface->SetVisible(visible);
    if (visible)
        Invalidate();
    SendMessage(WM_SHOWWINDOW, visible ? 1 : 0);
    winlite::ReportWindowEvent(*this, visible ? winlite::WindowEvent::Shown : winlite::WindowEvent::Hidden);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_hWnd && m_state.visible ? TRUE : FALSE;
}

DWORD CWnd::GetStyle() const
{
    DWORD style = m_state.style;
    if (m_state.visible)
        style |= WS_VISIBLE;
    if (!m_state.enabled)
        style |= WS_DISABLED;
    return style;
}

CWnd* CWnd::SetFocus()
{
    if (!m_hWnd)
        return nullptr;
    CWnd* top = GetTopLevelParent();
    // Focus on a top-level window means activating it; the focus it remembers for its children
    // stays in its own state.
    if (top == this) {
        CWnd* old = GetFocus();
        Desktop::Instance().Activate(this);
        return old;
    }
    CWnd* old = top->m_state.focus;
    if (old == this)
        return old;
    // The new focus is stored before either window hears of it, so both handlers see the final
    // state. The listener is told last, after the messages and OnFocusMoved.
    top->m_state.focus = this;
    if (old) {
        old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
        old->Invalidate();
    }
    SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old ? old->m_hWnd : nullptr));
    Invalidate();
    top->OnFocusMoved(this);
    if (old)
        winlite::ReportWindowEvent(*old, winlite::WindowEvent::FocusLost);
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::FocusGained);
    return old;
}

// Falls back to the active window itself when none of its controls has the focus.
CWnd* CWnd::GetFocus()
{
    CWnd* active = Desktop::Instance().ActiveWindow();
    if (!active)
        return nullptr;
    return active->m_state.focus ? active->m_state.focus : active;
}

// Compares within the window's own top-level window, so it can be true while another window is
// active.
bool CWnd::HasFocus() const
{
    const CWnd* top = GetTopLevelParent();
    return top && top->m_state.focus == this;
}

CWnd* CWnd::GetActiveWindow()
{
    return Desktop::Instance().ActiveWindow();
}

void CWnd::GetWindowRect(RECT* rect) const
{
    CRect r = m_state.rect;
    if (m_state.style & WS_CHILD) {
        // A child's rectangle is relative to its top-level window, so one shift gives screen
        // coordinates: (10, 20, 60, 40) in a window at (100, 100) becomes (110, 120, 160, 140).
        const CRect top = GetTopLevelParent()->m_state.rect;
        r.OffsetRect(top.left, top.top);
    }
    *rect = r;
}

void CWnd::GetClientRect(RECT* rect) const
{
    *rect = RECT{0, 0, m_state.rect.Width(), m_state.rect.Height()};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    // Marks the old place before the rectangle changes; the call at the end marks the new one. A
    // window with a surface is marked there even without repaint.
    if (repaint)
        Invalidate();
    m_state.rect = CRect(x, y, x + width, y + height);
    if (m_state.surface)
        m_state.surface->SetGeometry(x, y, width, height);
    if (repaint || m_state.surface)
        Invalidate();
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

// Centres on the given owner, else on the window's own, and on the screen when that owner is
// hidden or gone. On a 1024 by 768 screen, a 300 by 200 window lands at (362, 284).
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (m_state.style & WS_CHILD)
        return;
    CWnd* owner = alternateOwner ? alternateOwner : m_state.parent;
    const SIZE screen = Desktop::Instance().Backend().ScreenSize();
    CRect around(0, 0, screen.cx, screen.cy);
    if (owner && ::IsWindow(owner->m_hWnd) && owner->m_state.visible)
        owner->GetWindowRect(&around);
    const LONG width = m_state.rect.Width();
    const LONG height = m_state.rect.Height();
    LONG x = around.left + (around.Width() - width) / 2;
    LONG y = around.top + (around.Height() - height) / 2;
    // The lower bound is applied last: a window wider than the screen starts at 0, so its left
    // edge stays reachable.
    x = std::max<LONG>(0, std::min<LONG>(x, screen.cx - width));
    y = std::max<LONG>(0, std::min<LONG>(y, screen.cy - height));
    MoveWindow(x, y, width, height, TRUE);
}

// The rectangle is in the window's own coordinates, and null means all of it.
void CWnd::InvalidateRect(const RECT* rect, BOOL)
{
    if (!m_hWnd)
        return;
    CWnd* top = GetTopLevelParent();
    CRect area = rect ? CRect(*rect) : CRect(0, 0, m_state.rect.Width(), m_state.rect.Height());
    if (top != this)
        area.OffsetRect(m_state.rect.left, m_state.rect.top);
    // One rectangle holds everything pending, so two small distant areas grow into one: (0, 0, 10,
    // 10) and (50, 50, 60, 60) give (0, 0, 60, 60).
    top->m_state.invalid = top->m_state.invalid.Union(area);
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

// Paints at once instead of waiting for WM_PAINT, and covers the whole pending area of the
// top-level window, not just this control.
void CWnd::UpdateWindow()
{
    if (m_hWnd)
        Desktop::Instance().PaintWindow(GetTopLevelParent());
}

// The callback argument is ignored. Success answers the caller's own id, which KillTimer takes
// together with this window.
UINT_PTR CWnd::SetTimer(UINT_PTR idEvent, UINT elapseMs, void*)
{
    if (!m_hWnd)
        return 0;
    Desktop::Instance().SetTimer(this, idEvent, elapseMs);
    return idEvent;
}

BOOL CWnd::KillTimer(UINT_PTR idEvent)
{
    return Desktop::Instance().KillTimer(this, idEvent) ? TRUE : FALSE;
}
