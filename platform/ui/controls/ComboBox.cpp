#include "ui/controls/ComboBox.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"
#include "ui/controls/ScrollBar.h"

#include <algorithm>
#include <cstring>

namespace {
const bool registered = winlite::RegisterControlClass("combobox", [](DWORD) { return std::make_unique<CComboBox>(); });

const winlite::paint::Font& ListFont()
{
    return winlite::Desktop::Instance().Paint().Font();
}
}  // namespace

void CComboBox::OnCreated()
{
    // The template gives the height with the list open; closed, the field is one line high.
    m_droppedHeight = State().rect.Height();
    CRect& rect = State().rect;
    rect.bottom = rect.top + winlite::paint::geometry::ComboClosedHeight(ListFont());
}

int CComboBox::AddString(const char* text)
{
    const int index = m_items.Add(text, Sorted());
    Invalidate();
    return index;
}

int CComboBox::SetCurSel(int index)
{
    if (!m_items.IsIndex(index)) {
        m_items.Select(-1);
        State().text.Empty();
        Invalidate();
        return static_cast<int>(CB_ERR);
    }
    m_items.Select(index);
    State().text = m_items.Text(index);
    Invalidate();
    return index;
}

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

int CComboBox::SelectString(int startAfter, const char* prefix)
{
    const int index = m_items.FindPrefix(startAfter, prefix);
    return index >= 0 ? SetCurSel(index) : index;
}

void CComboBox::ResetContent()
{
    m_items.Clear();
    SetCurSel(-1);
}

void CComboBox::Choose(int index, bool notify)
{
    if (index < 0 || index >= GetCount() || index == GetCurSel())
        return;
    SetCurSel(index);
    if (notify)
        NotifyParent(CBN_SELCHANGE);
}

namespace {
// Room for whole rows of the open list between the field and an edge of the dialog.
int RowsThatFit(int space)
{
    return std::max(0, (space - 2) / std::max(1, winlite::paint::geometry::ListRowHeight(ListFont())));
}
}  // namespace

int CComboBox::VisibleItems() const
{
    const int itemHeight = winlite::paint::geometry::ListRowHeight(ListFont());
    const int room = std::max(1, (m_droppedHeight - State().rect.Height()) / std::max(1, itemHeight));
    const int wanted = std::max(1, std::min(GetCount(), room));
    const CWnd* parent = GetParent();
    if (!parent)
        return wanted;
    // The list stays inside the dialog: below the field, or above it when there is more room.
    const int below = RowsThatFit(parent->State().rect.Height() - State().rect.bottom);
    const int above = RowsThatFit(State().rect.top);
    if (wanted <= below)
        return wanted;
    return std::max(1, std::min(wanted, std::max(below, above)));
}

bool CComboBox::OpensUpwards() const
{
    const CWnd* parent = GetParent();
    if (!parent)
        return false;
    const int below = RowsThatFit(parent->State().rect.Height() - State().rect.bottom);
    const int above = RowsThatFit(State().rect.top);
    return VisibleItems() > below && above > below;
}

CRect CComboBox::ListRect() const
{
    const CRect& field = State().rect;
    const auto r = winlite::paint::geometry::DropDownListRect(ListFont(), field.left, field.bottom, field.Width(),
                                                              VisibleItems());
    if (OpensUpwards())
        return CRect(r.left, field.top - r.Height(), r.right, field.top);
    return CRect(r.left, r.top, r.right, r.bottom);
}

winlite::paint::DropDownListLook CComboBox::ListLook() const
{
    winlite::paint::DropDownListLook look;
    look.rect = winlite::ToPaintRect(ListRect());
    look.items = m_items.Texts();
    look.highlighted = m_highlighted;
    look.top = m_topIndex;
    return look;
}

bool CComboBox::ScrollAt(POINT inDialog)
{
    namespace geometry = winlite::paint::geometry;
    const winlite::paint::ScrollBarLook bar = geometry::DropDownListScrollBar(ListFont(), ListLook());
    const auto part = geometry::ScrollBarPartAt(bar, {inDialog.x, inDialog.y});
    if (part == geometry::ScrollBarPart::None)
        return false;
    m_topIndex = winlite::ScrollPositionAfter(bar, part);
    Invalidate();
    return true;
}

CRect CComboBox::PaintBounds() const
{
    return m_open ? CRect(State().rect).Union(ListRect()) : State().rect;
}

void CComboBox::Open()
{
    if (m_open)
        return;
    NotifyParent(CBN_DROPDOWN);
    m_open = true;
    m_highlighted = GetCurSel();
    m_topIndex = std::clamp(GetCurSel() - VisibleItems() + 1, 0, std::max(0, GetCount() - VisibleItems()));
    winlite::Desktop::Instance().SetCapture(this);
    Invalidate();
}

void CComboBox::Close(bool takeHighlighted)
{
    if (!m_open)
        return;
    Invalidate();
    m_open = false;
    if (winlite::Desktop::Instance().Capture() == this)
        winlite::Desktop::Instance().SetCapture(nullptr);
    if (takeHighlighted)
        Choose(m_highlighted, true);
    NotifyParent(CBN_CLOSEUP);
}

void CComboBox::ShowDropDown(BOOL show)
{
    if (show)
        Open();
    else
        Close(false);
}

int CComboBox::ItemAt(POINT inDialog) const
{
    return winlite::paint::geometry::DropDownListItemAt(ListFont(), ListLook(), {inDialog.x, inDialog.y});
}

UINT CComboBox::GetDlgCode(const MSG* key) const
{
    if (m_open && key && key->wParam != VK_TAB)
        return DLGC_WANTARROWS | DLGC_WANTMESSAGE;
    return DLGC_WANTARROWS;
}

void CComboBox::OnKeyDown(UINT key, UINT modifiers)
{
    const bool alt = (modifiers & winlite::kModAlt) != 0;
    if (m_open) {
        switch (key) {
        case VK_RETURN:
            Close(true);
            return;
        case VK_ESCAPE:
            Close(false);
            return;
        case VK_F4:
            Close(true);
            return;
        case VK_UP:
            if (alt)
                Close(true);
            else
                m_highlighted = std::max(0, m_highlighted - 1);
            break;
        case VK_DOWN:
            m_highlighted = std::min(GetCount() - 1, m_highlighted + 1);
            break;
        case VK_HOME:
            m_highlighted = 0;
            break;
        case VK_END:
            m_highlighted = GetCount() - 1;
            break;
        default:
            return;
        }
        m_topIndex = std::clamp(m_topIndex, std::max(0, m_highlighted - VisibleItems() + 1), std::max(0, m_highlighted));
        Invalidate();
        return;
    }
    if (key == VK_F4 || (alt && key == VK_DOWN)) {
        Open();
        return;
    }
    switch (key) {
    case VK_UP:
        Choose(std::max(0, GetCurSel() - 1), true);
        break;
    case VK_DOWN:
        Choose(std::min(GetCount() - 1, GetCurSel() + 1), true);
        break;
    case VK_HOME:
        Choose(0, true);
        break;
    case VK_END:
        Choose(GetCount() - 1, true);
        break;
    default:
        if (GetCount() > 0 && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
            const char prefix[2] = {static_cast<char>(key), '\0'};
            Choose(m_items.FindPrefix(GetCurSel(), prefix), true);
        }
        break;
    }
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CRect& rect = State().rect;
    const POINT inDialog{GET_X_LPARAM(lParam) + rect.left, GET_Y_LPARAM(lParam) + rect.top};
    switch (message) {
    case CB_ADDSTRING:
        return AddString(reinterpret_cast<const char*>(lParam));
    case CB_GETCOUNT:
        return GetCount();
    case CB_GETCURSEL:
        return GetCurSel();
    case CB_SETCURSEL:
        return SetCurSel(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case CB_GETLBTEXTLEN: {
        CString text;
        return GetLBText(static_cast<int>(wParam), text);
    }
    case CB_GETLBTEXT: {
        CString text;
        const int length = GetLBText(static_cast<int>(wParam), text);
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
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        if (!m_open) {
            SetFocus();
            Open();
        } else if (ScrollAt(inDialog)) {
            return 0;
        } else if (ListRect().PtInRect(inDialog)) {
            if (const int item = ItemAt(inDialog); item >= 0)
                m_highlighted = item;
            Invalidate();
        } else {
            Close(false);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_open && ListRect().PtInRect(inDialog)) {
            if (const int item = ItemAt(inDialog); item >= 0 && item != m_highlighted) {
                m_highlighted = item;
                Invalidate();
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        const auto bar = winlite::paint::geometry::DropDownListScrollBar(ListFont(), ListLook());
        const bool onScrollBar = !bar.rect.IsEmpty() && bar.rect.Contains({inDialog.x, inDialog.y});
        if (m_open && !onScrollBar && ListRect().PtInRect(inDialog)) {
            if (const int item = ItemAt(inDialog); item >= 0) {
                m_highlighted = item;
                Close(true);
            }
        }
        return 0;
    }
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
    look.focused = HasFocus() && !m_open;
    look.enabled = State().enabled;
    look.buttonPressed = m_open;
    winlite::paint::PaintComboBox(context.Canvas(), look, context.Painter());
}

void CComboBox::PaintOverlay(winlite::PaintContext& context)
{
    if (m_open)
        winlite::paint::PaintDropDownList(context.Canvas(), ListLook(), context.Painter());
}
