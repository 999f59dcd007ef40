#pragma once
// CWnd: a top-level window or a child control, in the framework's manner. While the window
// exists its handle (m_hWnd) names it in the desktop's registry; FromHandle finds it again.

#include "base/CString.h"
#include "base/CmdTarget.h"
#include "ui/windows/ControlDescription.h"
#include "ui/windows/DialogCodes.h"
#include "ui/windows/MessageMap.h"
#include "ui/windows/Messages.h"
#include "ui/windows/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CWnd;

namespace winlite {
class BackendWindow;
class PaintContext;
class Desktop;

// What every window holds. The layer reads and writes it; programs use CWnd's members.
struct WindowState {
    CString className;   // "dialog", "messagebox", or the control's class
    CString text;
    int id = -1;
    DWORD style = 0;
    CRect rect;          // a child's within its parent's client area; a top-level's on the screen
    bool enabled = true;
    bool visible = false;
    CWnd* parent = nullptr;  // a child's dialog; a top-level window's owner
    std::vector<CWnd*> children;                 // in template (tab and drawing) order
    std::vector<std::unique_ptr<CWnd>> owned;    // the children the layer created
    CWnd* focus = nullptr;                       // top-level: the child with the focus
    std::unique_ptr<BackendWindow> surface;      // top-level: its pixels on the display
    CRect invalid;                               // top-level: what needs repainting, client coordinates
    std::uint64_t serial = 0;                    // top-level: a number never given twice (automation)
    bool popup = false;                          // top-level: never the active window (CreatePopup)
};

// A control as automation lists it: a child window, or a part that a window draws itself
// (the rows of an open list).
struct AutomationControl {
    int id = -1;
    const char* className = "";
    bool enabled = true;
    bool visible = true;
    bool focused = false;
    CRect rect;  // within the window's client area
    CString text;
};
}  // namespace winlite

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The window a handle names; nullptr when the handle is null or stale.
    static CWnd* FromHandle(HWND hwnd);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The default processing of the message now being handled.
    LRESULT Default();

    // Text.
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    int GetWindowText(char* buffer, int maxCount) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, CString& text) const;

    // Children.
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    // Makes this object the dialog's control `id`, taking over its state (the framework's
    // subclassing); the control the dialog made goes away.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    // State.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmdShow);
    BOOL IsWindowVisible() const;
    DWORD GetStyle() const;
    // Gives the keyboard focus to this window, also when it is disabled: a disabled window
    // then holds the focus without taking input. Answers the window that had it.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Whether this control holds its dialog's focus, also while the dialog is not active.
    bool HasFocus() const;
    static CWnd* GetActiveWindow();

    // Geometry and painting.
    void GetWindowRect(RECT* rect) const;  // on the screen
    void GetClientRect(RECT* rect) const;  // from 0,0
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();

    // Timers: ticks arrive as WM_TIMER with the timer id.
    UINT_PTR SetTimer(UINT_PTR idEvent, UINT elapseMs, void* timerProc = nullptr);
    BOOL KillTimer(UINT_PTR idEvent);

    BOOL DestroyWindow();

    // A message box over this window's dialog; without a caption, the application's name.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

    // Handlers with the default processing, for derived classes to call on.
    void OnTimer(UINT_PTR idEvent);
    void OnClose();

    static const winlite::MessageMap* GetThisMessageMap();
    virtual const winlite::MessageMap* GetMessageMap() const;

    // The layer's view of the window.
    winlite::WindowState& State() { return m_state; }
    const winlite::WindowState& State() const { return m_state; }
    // What the window says of itself to automation and to screen readers alike: its class
    // name, role, name, states, action, text and items.
    virtual winlite::ControlDescription Describe() const;
    // The class name that automation reports ("dialog", "button", "edit" ...).
    const char* AutomationClass() const { return Describe().className; }
    // The DLGC_ flags (ui/windows/DialogCodes.h): what the control is to the dialog manager
    // and whether it keeps `key`, the key message being handled, for itself. With no key the
    // dialog asks only what the control is.
    virtual UINT GetDlgCode(const MSG* /*key*/) const { return 0; }
    // Whether a press at `point` (in the parent's client area) lands on this control; a
    // control that lets presses through to what lies below answers false.
    virtual bool HitTest(POINT point) const { return m_state.rect.PtInRect(point); }
    // Offered each message before it is dispatched: first to the window it is for, then to
    // each window that window lies in. TRUE when the message was used up (a dialog takes its
    // keyboard here).
    virtual BOOL PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }
    // Called on a top-level window when the focus moved among its controls; nullptr when a
    // control gave it up.
    virtual void OnFocusMoved(CWnd* /*newFocus*/) {}
    // Draws the window into its part of the canvas (painting is kept apart from behaviour).
    virtual void Paint(winlite::PaintContext& context);
    // What automation lists as this top-level window's controls: its children, in order.
    virtual std::vector<winlite::AutomationControl> AutomationControls() const;
    // Called once the control exists in its dialog, before the dialog opens.
    virtual void OnCreated() {}
    // Called by the layer when the window goes away (the object may live on).
    virtual void OnWindowDestroyed() {}

    // Creates the window object as a child control or as a top-level window.
    void CreateChild(CWnd* parent, const char* className, const char* text, int id, DWORD style,
                     const CRect& rect);
    void CreateTopLevel(const char* className, const char* caption, DWORD style, const CRect& screenRect,
                        CWnd* owner);
    // A top-level window without a frame above `owner` that never becomes the active window,
    // so the keyboard stays where it is (the open list of a drop-down list).
    void CreatePopup(const char* className, const CRect& screenRect, CWnd* owner);

protected:
    // Tells a control's parent what happened to it: WM_COMMAND with the control's id and
    // `code`, and the control as the message's lParam.
    void NotifyParent(UINT code);

private:
    void CreateTopLevel(const char* className, const char* caption, DWORD style, const CRect& screenRect,
                        CWnd* owner, bool popup);
    LRESULT DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // A control that is hidden or disabled keeps no focus: it goes back to its dialog, as the
    // system does.
    void GiveUpFocus();

    winlite::WindowState m_state;
    MSG m_currentMessage;
};

// The classic global calls on handles. A handle whose window is gone is stale, also after its
// slot in the registry or its object's address is used again: IsWindow answers FALSE for it
// and every other call fails (0, FALSE or nullptr) without following it.
BOOL IsWindow(HWND hwnd);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMessage);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
HWND GetActiveWindow();
HWND GetFocus();
UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapseMs, void* timerProc = nullptr);
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL DestroyWindow(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
HWND GetParent(HWND hwnd);
// Answers the window that had the focus; nullptr for a stale handle.
HWND SetFocus(HWND hwnd);
// The class icon: GCL_HICON / GCW_HICON with an icon from LoadIcon. Answers the old one.
HICON SetClassLong(HWND hwnd, int index, HICON icon);
HICON SetClassWord(HWND hwnd, int index, HICON icon);
// The icon of the window's class (GCL_HICON / GCW_HICON), or nullptr.
HICON GetClassLong(HWND hwnd, int index);
HICON GetClassWord(HWND hwnd, int index);
HICON LoadIcon(HINSTANCE instance, const char* name);
