/*
 * Keeps the items and selection in one ItemList and the scroll position in m_top, and changes them
 * by direct calls, by LB_ messages that WindowProc turns into the same calls, and by keys and
 * presses. User input goes through ChooseByUser, which calls SetCurSel and then notifies the
 * parent; the other two ways stop at SetCurSel. Painting and hit-testing both start from a fresh
 * Look, so a press is judged against the rows as they are drawn.
 */
#include "ui/controls/ListBox.h"

#include "ui/windows/WindowEvents.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/controls/ScrollBar.h"
#include "ui/windows/PaintContext.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kDoubleClickMs = 500;

const winlite::paint::Font& ListFont()
{
    return winlite::Desktop::Instance().Paint().Font();
}

}  // namespace

namespace paint = winlite::paint;

int CListBox::AddString(const char* text)
{
    const int index = m_items.Add(text, false);
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::ItemsChanged);
    return index;
}

void CListBox::ResetContent()
{
    m_items.Clear();
    m_top = 0;
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::ItemsChanged);
}

// On a bad index `text` is left as it was. An empty item answers 0, so callers must test for a
// negative result, not for zero.
int CListBox::GetText(int index, CString& text) const
{
    if (!m_items.IsIndex(index))
        return static_cast<int>(LB_ERR);
    text = m_items.Text(index);
    return text.GetLength();
}

int CListBox::SetItemData(int index, std::uintptr_t data)
{
    if (!m_items.IsIndex(index))
        return static_cast<int>(LB_ERR);
    // No repaint is needed, since Look carries only the texts and never this value.
    m_items.SetData(index, data);
    return 0;
}

std::uintptr_t CListBox::GetItemData(int index) const
{
    // An item whose stored value has all bits set reads the same as a bad index.
    return m_items.IsIndex(index) ? m_items.Data(index) : static_cast<std::uintptr_t>(LB_ERR);
}

int CListBox::SetCurSel(int index)
{
    // Select takes -1 as well, so clearing the selection goes on to repaint and report; its
    // answer, -1, then equals LB_ERR.
    if (!m_items.Select(index))
        return static_cast<int>(LB_ERR);
    m_top = winlite::TopToShow(m_top, index, VisibleRows(), GetCount());
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::SelectionChanged);
    return index;
}

int CListBox::SetTopIndex(int index)
{
    // With 10 items and 4 visible rows the top stays within 0 to 6, so 9 becomes 6. The inner max
    // keeps the upper limit from going negative in a short list, which std::clamp does not allow.
    m_top = std::clamp(index, 0, std::max(0, GetCount() - VisibleRows()));
    Invalidate();
    return 0;
}

int CListBox::VisibleRows() const
{
    return paint::geometry::ListBoxVisibleRows(ListFont(), winlite::ToPaintRect(State().rect));
}

paint::ListBoxLook CListBox::Look() const
{
    paint::ListBoxLook look;
    look.rect = winlite::ToPaintRect(State().rect);
    // These are views, not copies, so a look must be used up before the items change.
    look.items = m_items.Texts();
    look.selected = m_items.Selected();
    look.top = m_top;
    look.focused = GetFocus() == this;
    look.enabled = State().enabled;
    return look;
}

int CListBox::ItemAt(POINT p) const
{
    return paint::geometry::ListBoxItemAt(ListFont(), Look(), InParent(p));
}

void CListBox::OnKeyDown(UINT virtualKey)
{
    // In an empty list Home would otherwise move from -1 to 0, and ChooseByUser would notify the
    // parent although SetCurSel had refused the row.
    if (GetCount() == 0)
        return;
    const int last = GetCount() - 1;
    // A page is one row less than fits, so with 8 visible rows it moves 7; a very low box still
    // moves by 1.
    const int page = std::max(1, VisibleRows() - 1);
    const int from = m_items.Selected();
    int to = from;
    switch (virtualKey) {
    case VK_UP: to = from <= 0 ? 0 : from - 1; break;
    case VK_DOWN: to = std::min(last, from + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    case VK_PRIOR: to = std::max(0, from - page); break;
    // With nothing selected, `from` is -1 and counts as row 0 here, so a page of 7 leads to row 7,
    // or to the last row if that comes sooner.
    case VK_NEXT: to = std::min(last, std::max(0, from) + page); break;
    default: return;
    }
    if (to != from)
        ChooseByUser(to);
}

void CListBox::OnMouseDown(POINT p)
{
    if (GetFocus() != this)
        SetFocus();
    const paint::ListBoxLook look = Look();
    const paint::ScrollBarLook bar = paint::geometry::ListBoxScrollBar(ListFont(), look);
    // The bar is tested before the rows, and a press on it scrolls without touching the selection
    // or the remembered click.
    if (const auto part = paint::geometry::ScrollBarPartAt(bar, InParent(p)); part != paint::geometry::ScrollBarPart::None) {
        SetTopIndex(winlite::ScrollPositionAfter(bar, part));
        return;
    }
    const int index = paint::geometry::ListBoxItemAt(ListFont(), look, InParent(p));
    if (index < 0)
        return;
    const std::uint64_t now = winlite::Desktop::Instance().Now();
    const bool doubleClick = index == m_lastClickItem && now - m_lastClickMs <= kDoubleClickMs;
    // Forgetting the row after a double click makes a third press start a new pair: presses on row
    // 3 at 1000, 1400 and 1600 ms give single, double, single.
    m_lastClickItem = doubleClick ? -1 : index;
    m_lastClickMs = now;
    if (index != m_items.Selected())
        ChooseByUser(index);
    // Sent after the selection is settled, so a parent that asks for it gets the row pressed.
    if (doubleClick)
        Notify(LBN_DBLCLK);
}

void CListBox::ChooseByUser(int index)
{
    // Selecting comes first, because the parent may read the selection while it handles the
    // notification.
    SetCurSel(index);
    Notify(LBN_SELCHANGE);
}

void CListBox::Notify(UINT code)
{
    if (GetStyle() & LBS_NOTIFY)
        NotifyParent(code);
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING: return AddString(reinterpret_cast<const char*>(lParam));
    case LB_RESETCONTENT: ResetContent(); return 0;
    case LB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    case LB_GETCURSEL: return m_items.Selected();
    case LB_GETCOUNT: return GetCount();
    case LB_GETTOPINDEX: return m_top;
    case LB_SETTOPINDEX: return SetTopIndex(static_cast<int>(wParam));
    case LB_SETITEMDATA: return SetItemData(static_cast<int>(wParam), static_cast<std::uintptr_t>(lParam));
    case LB_GETITEMDATA: return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case LB_GETTEXTLEN: {
        const int index = static_cast<int>(wParam);
        return m_items.IsIndex(index) ? m_items.Text(index).GetLength() : LB_ERR;
    }
    case LB_GETTEXT: {
        CString text;
        const int length = GetText(static_cast<int>(wParam), text);
        // The caller's buffer must hold the text and its terminating null: for "Open",
        // LB_GETTEXTLEN answers 4 and 5 bytes are written here.
        if (length >= 0)
            std::memcpy(reinterpret_cast<char*>(lParam), static_cast<const char*>(text), static_cast<std::size_t>(length) + 1);
        return length;
    }
    default:
        return CScrollingControl::WindowProc(message, wParam, lParam);
    }
}

void CListBox::Paint(winlite::PaintContext& context)
{
    paint::PaintListBox(context.Canvas(), Look(), context.Painter());
}

namespace {
const bool registered = winlite::RegisterControlClass(CListBox::kClassName,
    [](DWORD /*style*/) { return std::make_unique<CListBox>(); });
}  // namespace

winlite::ControlDescription CListBox::Describe() const
{
    winlite::ControlDescription description = CWnd::Describe();
    description.className = kClassName;
    description.role = winlite::ControlRole::ListBox;
    description.name = "";  // a label names it
    description.focusable = true;
    for (int i = 0; i < m_items.Count(); ++i)
        description.items.push_back(m_items.Text(i));
    description.selected = m_items.Selected();
    return description;
}
