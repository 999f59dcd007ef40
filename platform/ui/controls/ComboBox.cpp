/*
 * Turns window messages into changes of one item store, shown by a closed field and by the popup
 * list this control owns. The popup reads the items by reference while it is open, so both show
 * the same data. What the user picks goes through Choose, which tells the parent; program calls go
 * to SetCurSel, which doesn't. Keys stay with the field, which moves the popup's highlight. While
 * the list is open the field also holds the mouse capture and passes moves and releases on in
 * screen coordinates.
 */
#include "ui/controls/ComboBox.h"

#include "ui/windows/WindowEvents.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"

#include <algorithm>
#include <cstring>

namespace {
// Exists for its initializer, which registers the factory as a side effect. The factory can ignore
// the style it is given, because Sorted reads CBS_SORT from the window state at each add.
const bool registered = winlite::RegisterControlClass("combobox", [](DWORD) { return std::make_unique<CComboBox>(); });

const winlite::paint::Font& ListFont()
{
    return winlite::Desktop::Instance().Paint().Font();
}

bool IsLetterOrDigit(UINT key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}
}  // namespace

// The callback runs when the mouse takes a row. It highlights the row first because Close(true)
// chooses whatever is highlighted at that moment.
CComboBox::CComboBox()
    : m_list(std::make_unique<winlite::DropDownList>([this](int row) {
          m_list->Highlight(row);
          Close(true);
      }))
{
}

CComboBox::~CComboBox() = default;

void CComboBox::OnCreated()
{
    // The template gives the height with the list open; closed, the field is one line high.
    m_droppedHeight = State().rect.Height();
    // The full height has to be saved before the rectangle shrinks: ListRectOnScreen later works
    // out the room for rows from it.
    CRect& rect = State().rect;
    rect.bottom = rect.top + winlite::paint::geometry::ComboClosedHeight(ListFont());
}

// Closes the popup directly and not through Close(false), so the parent gets no CBN_CLOSEUP from a
// window that is being destroyed.
void CComboBox::OnWindowDestroyed()
{
    m_list->Close();
}

int CComboBox::AddString(const char* text)
{
    const int index = m_items.Add(text, Sorted());
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::ItemsChanged);
    return index;
}

// An index outside the list clears the selection and the text and returns CB_ERR: with three
// items, SetCurSel(5) leaves nothing selected. The parent gets no CBN_SELCHANGE from here; Choose
// adds that for the user's changes.
int CComboBox::SetCurSel(int index)
{
    const bool valid = m_items.IsIndex(index);
    m_items.Select(valid ? index : -1);
    State().text = valid ? m_items.Text(index) : CString();
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::SelectionChanged);
    return valid ? index : static_cast<int>(CB_ERR);
}

// Returns the length without the terminating null. On a bad index `text` is left as it was.
int CComboBox::GetLBText(int index, CString& text) const
{
    if (!m_items.IsIndex(index))
        return static_cast<int>(CB_ERR);
    text = m_items.Text(index);
    return text.GetLength();
}

int CComboBox::FindStringExact(int startAfter, const char* text) const
{
    return m_items.FindExact(startAfter, text);
}

// A search without a match returns the negative index and keeps the current selection.
int CComboBox::SelectString(int startAfter, const char* prefix)
{
    const int index = m_items.FindPrefix(startAfter, prefix);
    return index >= 0 ? SetCurSel(index) : index;
}

// The popup holds a pointer to these items, so it closes before they are cleared. SetCurSel(-1)
// comes last to empty the field's text as well and report the lost selection.
void CComboBox::ResetContent()
{
    Close(false);
    m_items.Clear();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::ItemsChanged);
    SetCurSel(-1);
}

// Choosing the current item again does nothing, so Up on the first row sends no CBN_SELCHANGE. Bad
// indexes stop here too, which lets the key handlers pass -1 for an empty list or a failed search.
// The selection is set before the parent is told, so its handler reads the new one.
void CComboBox::Choose(int index, bool notify)
{
    if (!m_items.IsIndex(index) || index == GetCurSel())
        return;
    SetCurSel(index);
    if (notify)
        NotifyParent(CBN_SELCHANGE);
}

CRect CComboBox::ListRectOnScreen() const
{
    CRect field;
    GetWindowRect(&field);
    const int rowHeight = winlite::paint::geometry::ListRowHeight(ListFont());
    // With a dropped height of 120, a field of 20 and rows of 16, the room is 100 / 16 = 6 rows: 3
    // items give 3 rows, 40 give 6, and an empty list still gets 1. The lower bound of 1 also
    // keeps std::clamp valid, which needs its low limit not above its high one.
    const int room = std::max(1, (m_droppedHeight - static_cast<int>(field.Height())) / rowHeight);
    const int rows = std::clamp(GetCount(), 1, room);
    const winlite::paint::Rect list =
        winlite::paint::geometry::DropDownListRect(ListFont(), field.left, field.bottom, field.Width(), rows);
    const SIZE screen = winlite::Desktop::Instance().Backend().ScreenSize();
    const bool fitsBelow = list.bottom <= screen.cy;
    const bool fitsAbove = field.top - list.Height() >= 0;
    // On a screen 600 high, a list 100 high that would end at 620 goes above a field whose top is
    // 500, at 400. When neither side fits, it stays below.
    const int top = fitsBelow || !fitsAbove ? list.top : static_cast<int>(field.top) - list.Height();
    return CRect(list.left, top, list.right, top + list.Height());
}

void CComboBox::Open()
{
    if (m_list->IsOpen())
        return;
    // Sent before the list is measured and opened, so items the parent adds in its handler count
    // in the rows and the height.
    NotifyParent(CBN_DROPDOWN);
    m_list->Open(GetTopLevelParent(), m_items, ListRectOnScreen(), GetCurSel());
    // Every press in the dialog comes here while the list is open: one outside closes it.
    winlite::Desktop::Instance().SetCapture(this);
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::StateChanged);
}

// Does nothing when the list is closed, so focus loss and WM_CANCELMODE can call it at any time.
// The highlighted row is read before the popup goes, and the capture is given up only if this
// control still holds it. The parent hears CBN_SELCHANGE, if the choice changed, before
// CBN_CLOSEUP.
void CComboBox::Close(bool takeHighlighted)
{
    if (!m_list->IsOpen())
        return;
    const int highlighted = m_list->Highlighted();
    m_list->Close();
    if (winlite::Desktop::Instance().Capture() == this)
        winlite::Desktop::Instance().SetCapture(nullptr);
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::StateChanged);
    if (takeHighlighted)
        Choose(highlighted, true);
    NotifyParent(CBN_CLOSEUP);
}

void CComboBox::ShowDropDown(BOOL show)
{
    if (show)
        Open();
    else
        Close(false);
}

UINT CComboBox::GetDlgCode(const MSG* key) const
{
    // Claiming the message brings Enter and Escape here and keeps them from the dialog's default
    // and cancel buttons. Tab stays with the dialog manager; when it moves the focus, WM_KILLFOCUS
    // closes the list.
    if (m_list->IsOpen() && key && key->wParam != VK_TAB)
        return DLGC_WANTARROWS | DLGC_WANTMESSAGE;
    return DLGC_WANTARROWS;
}

void CComboBox::OnKeyDownWhileOpen(UINT key, UINT modifiers)
{
    const int highlighted = m_list->Highlighted();
    // A page is one row less than what is visible, so a row of the old page stays in view: 8
    // visible rows move the highlight by 7. The minimum of 1 keeps a one-row list moving.
    const int page = std::max(1, m_list->VisibleRows() - 1);
    switch (key) {
    case VK_RETURN:
    case VK_F4:
        Close(true);
        return;
    case VK_ESCAPE:
        Close(false);
        return;
    case VK_UP:
    case VK_DOWN:
        // With Alt, either arrow closes the list and takes the row. Without it, Up needs its own
        // limit because a negative index would mean no highlight, while Down relies on Highlight
        // stopping at the last row.
        if (modifiers & winlite::kModAlt)
            Close(true);
        else if (key == VK_UP)
            m_list->Highlight(std::max(0, highlighted - 1));
        else
            m_list->Highlight(highlighted + 1);
        return;
    case VK_PRIOR:
        m_list->Highlight(std::max(0, highlighted - page));
        return;
    case VK_NEXT:
        // Starts from row 0 when nothing is highlighted: with a page of 7, the highlight goes from
        // -1 to 7, not to 6.
        m_list->Highlight(std::max(0, highlighted) + page);
        return;
    case VK_HOME:
        m_list->Highlight(0);
        return;
    case VK_END:
        m_list->Highlight(GetCount() - 1);
        return;
    default:
        if (IsLetterOrDigit(key) && !(modifiers & winlite::kModAlt))
            m_list->HighlightNextStartingWith(static_cast<char>(key));
        return;
    }
}

void CComboBox::OnKeyDown(UINT key, UINT modifiers)
{
    if (m_list->IsOpen()) {
        OnKeyDownWhileOpen(key, modifiers);
        return;
    }
    if (key == VK_F4 || ((modifiers & winlite::kModAlt) && key == VK_DOWN)) {
        Open();
        return;
    }
    switch (key) {
    case VK_UP:
        Choose(std::max(0, GetCurSel() - 1), true);
        break;
    case VK_DOWN:
        // With nothing selected, -1 + 1 selects the first item. In an empty list the result is -1,
        // which Choose ignores.
        Choose(std::min(GetCount() - 1, GetCurSel() + 1), true);
        break;
    case VK_HOME:
        Choose(0, true);
        break;
    case VK_END:
        Choose(GetCount() - 1, true);
        break;
    default:
        if (IsLetterOrDigit(key)) {
            const char prefix[2] = {static_cast<char>(key), '\0'};
            // The search starts from the current selection, so pressing a letter again moves on to
            // another item that starts with it.
            Choose(m_items.FindPrefix(GetCurSel(), prefix), true);
        }
        break;
    }
}

// The coordinates are read as signed because the captured mouse can be left of or above the field:
// x = -5 with the field at 200 gives 195.
POINT CComboBox::ToScreen(LPARAM clientPoint) const
{
    RECT field;
    GetWindowRect(&field);
    return POINT{GET_X_LPARAM(clientPoint) + field.left, GET_Y_LPARAM(clientPoint) + field.top};
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_ADDSTRING:
        return AddString(reinterpret_cast<const char*>(lParam));
    case CB_GETCOUNT:
        return GetCount();
    case CB_GETCURSEL:
        return GetCurSel();
    case CB_SETCURSEL:
        // The parameter is unsigned, so -1 arrives as a huge value; the signed casts turn it back
        // into -1, which clears the selection.
        return SetCurSel(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case CB_GETLBTEXTLEN: {
        CString text;
        return GetLBText(static_cast<int>(wParam), text);
    }
    case CB_GETLBTEXT: {
        CString text;
        const int length = GetLBText(static_cast<int>(wParam), text);
        // One more byte than the length is copied, for the terminating null. The caller's buffer
        // must hold the CB_GETLBTEXTLEN result plus one.
        if (length >= 0 && lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(), static_cast<std::size_t>(length) + 1);
        return length;
    }
    case CB_RESETCONTENT:
        ResetContent();
        return 0;
    case CB_FINDSTRINGEXACT:
        return FindStringExact(static_cast<int>(static_cast<std::intptr_t>(wParam)), reinterpret_cast<const char*>(lParam));
    case CB_SELECTSTRING:
        return SelectString(static_cast<int>(static_cast<std::intptr_t>(wParam)), reinterpret_cast<const char*>(lParam));
    case CB_SHOWDROPDOWN:
        ShowDropDown(static_cast<BOOL>(wParam));
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return GetDroppedState();
    case WM_SETTEXT:
        return CB_ERR;  // the text of a drop-down list is its chosen item
    // Alt+Down arrives as WM_SYSKEYDOWN, so both messages lead to the same handler. The low part
    // of lParam is read as the held modifier keys.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        // A press on the closed field opens the list; with the list open, any press in the
        // dialog closes it.
        if (m_list->IsOpen()) {
            Close(false);
        } else {
            SetFocus();
            Open();
        }
        return 0;
    // Held from the press that opened it, the mouse picks in the list where it is released.
    case WM_MOUSEMOVE:
        if (m_list->IsOpen())
            m_list->TrackMouse(ToScreen(lParam));
        return 0;
    // A release that isn't over a row takes nothing, so a plain click on the field leaves the list
    // open.
    case WM_LBUTTONUP:
        if (m_list->IsOpen())
            m_list->ReleaseMouse(ToScreen(lParam));
        return 0;
    case WM_CANCELMODE:
        Close(false);
        return 0;
    case WM_KILLFOCUS:
        Close(false);
        Invalidate();
        return 0;
    case WM_SETFOCUS:
        Invalidate();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CComboBox::Paint(winlite::PaintContext& context)
{
    winlite::paint::ComboBoxLook look;
    look.rect = winlite::ToPaintRect(State().rect);
    look.text = std::string(State().text.View());
    look.focused = HasFocus() && !m_list->IsOpen();
    look.enabled = State().enabled;
    look.buttonPressed = m_list->IsOpen();
    winlite::paint::PaintComboBox(context.Canvas(), look, context.Painter());
}

winlite::ControlDescription CComboBox::Describe() const
{
    winlite::ControlDescription description = CWnd::Describe();
    description.className = "combobox";
    description.role = winlite::ControlRole::ComboBox;
    description.action = winlite::ControlAction::Press;
    description.focusable = true;
    description.expandable = true;
    description.expanded = m_list->IsOpen();
    for (int i = 0; i < m_items.Count(); ++i)
        description.items.push_back(m_items.Text(i));
    description.selected = m_items.Selected();
    description.name = description.selected >= 0 ? m_items.Text(description.selected) : CString();
    return description;
}
