#include "ui/controls/ComboBox.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"

#include <algorithm>
#include <cstring>

namespace {
const bool registered = winlite::RegisterControlClass("combobox", [](DWORD) { return std::make_unique<CComboBox>(); });

const winlite::paint::Font& ListFont()
{
    return winlite::Desktop::Instance().Paint().Font();
}

bool StartsWithNoCase(const CString& text, const char* prefix)
{
    const int length = static_cast<int>(std::strlen(prefix));
    return text.GetLength() >= length && text.Left(length).CompareNoCase(prefix) == 0;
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
    const CString item = text ? text : "";
    auto at = m_items.end();
    if (Sorted())
        at = std::find_if(m_items.begin(), m_items.end(), [&](const CString& existing) {
            return existing.CompareNoCase(item) > 0;
        });
    const int index = static_cast<int>(at - m_items.begin());
    m_items.insert(at, item);
    if (m_selected >= index)
        ++m_selected;
    Invalidate();
    return index;
}

int CComboBox::SetCurSel(int index)
{
    if (index < 0 || index >= GetCount()) {
        m_selected = -1;
        State().text.Empty();
        Invalidate();
        return static_cast<int>(CB_ERR);
    }
    m_selected = index;
    State().text = m_items[static_cast<std::size_t>(index)];
    Invalidate();
    return index;
}

int CComboBox::GetLBText(int index, CString& text) const
{
    if (index < 0 || index >= GetCount())
        return static_cast<int>(CB_ERR);
    text = m_items[static_cast<std::size_t>(index)];
    return text.GetLength();
}

int CComboBox::FindStringExact(int startAfter, const char* text) const
{
    for (int step = 1; step <= GetCount(); ++step) {
        const int index = (startAfter + step + GetCount()) % GetCount();
        if (m_items[static_cast<std::size_t>(index)].CompareNoCase(text) == 0)
            return index;
    }
    return static_cast<int>(CB_ERR);
}

int CComboBox::FindPrefix(int startAfter, const char* prefix) const
{
    for (int step = 1; step <= GetCount(); ++step) {
        const int index = (startAfter + step + GetCount()) % GetCount();
        if (StartsWithNoCase(m_items[static_cast<std::size_t>(index)], prefix))
            return index;
    }
    return static_cast<int>(CB_ERR);
}

int CComboBox::SelectString(int startAfter, const char* prefix)
{
    const int index = FindPrefix(startAfter, prefix);
    return index >= 0 ? SetCurSel(index) : index;
}

void CComboBox::ResetContent()
{
    m_items.clear();
    SetCurSel(-1);
}

void CComboBox::Choose(int index, bool notify)
{
    if (index < 0 || index >= GetCount() || index == m_selected)
        return;
    SetCurSel(index);
    if (notify)
        NotifyParent(CBN_SELCHANGE);
}

namespace {
// Room for whole rows of the open list between the field and an edge of the dialog.
int RowsThatFit(int space)
{
    return std::max(0, (space - 2) / std::max(1, winlite::paint::geometry::ComboItemHeight(ListFont())));
}
}  // namespace

int CComboBox::VisibleItems() const
{
    const int itemHeight = winlite::paint::geometry::ComboItemHeight(ListFont());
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
    const auto r = winlite::paint::geometry::ComboListRect(ListFont(), winlite::ToPaintRect(State().rect),
                                                           VisibleItems());
    if (OpensUpwards())
        return CRect(r.left, State().rect.top - r.Height(), r.right, State().rect.top);
    return CRect(r.left, r.top, r.right, r.bottom);
}

winlite::paint::ComboListLook CComboBox::ListLook() const
{
    winlite::paint::ComboListLook look;
    look.rect = winlite::ToPaintRect(ListRect());
    for (const CString& item : m_items)
        look.items.emplace_back(item.View());
    look.selected = m_highlighted;
    look.topIndex = m_topIndex;
    return look;
}

bool CComboBox::ScrollAt(POINT inDialog)
{
    namespace geometry = winlite::paint::geometry;
    const winlite::paint::ComboListLook look = ListLook();
    const winlite::paint::Rect bar = geometry::ComboListScrollBar(ListFont(), look);
    const winlite::paint::Point p{inDialog.x, inDialog.y};
    if (bar.IsEmpty() || !bar.Contains(p))
        return false;
    const int visible = VisibleItems();
    int top = m_topIndex;
    if (geometry::ScrollBarUpButton(bar).Contains(p))
        --top;
    else if (geometry::ScrollBarDownButton(bar).Contains(p))
        ++top;
    else
        top += p.y < geometry::ScrollBarThumb(bar, GetCount(), visible, m_topIndex).top ? -visible : visible;
    m_topIndex = std::clamp(top, 0, std::max(0, GetCount() - visible));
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
    m_highlighted = m_selected;
    m_topIndex = std::clamp(m_selected - VisibleItems() + 1, 0, std::max(0, GetCount() - VisibleItems()));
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
    return winlite::paint::geometry::ComboListItemAt(ListFont(), ListLook(), {inDialog.x, inDialog.y});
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
        Choose(std::max(0, m_selected - 1), true);
        break;
    case VK_DOWN:
        Choose(std::min(GetCount() - 1, m_selected + 1), true);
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
            Choose(FindPrefix(m_selected, prefix), true);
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
        return m_selected;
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
        const auto bar = winlite::paint::geometry::ComboListScrollBar(ListFont(), ListLook());
        const bool onScrollBar = !bar.IsEmpty() && bar.Contains({inDialog.x, inDialog.y});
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
        winlite::paint::PaintComboList(context.Canvas(), ListLook(), context.Painter());
}
