/*
 * Shows items owned by someone else in a popup window, with a highlighted row and a first visible
 * row. Open borrows the item list by pointer and Close drops it, so the items must live at least
 * that long. Keys and mouse both move the highlight through Highlight, which also scrolls.
 * Painting and hit testing work from the same Look, so a click lands on the row that is drawn
 * there. A release over a row ends in the owner's callback, which may close this window.
 */
#include "ui/controls/DropDownList.h"

#include "ui/controls/ScrollBar.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"
#include "ui/windows/WindowEvents.h"

#include <algorithm>
#include <utility>

namespace winlite {
namespace {

const paint::Font& ListFont()
{
    return Desktop::Instance().Paint().Font();
}

CRect ToCRect(const paint::Rect& r)
{
    return CRect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

void DropDownList::Open(CWnd* owner, const ItemList& items, const CRect& screenRect, int highlighted)
{
    if (IsOpen())
        Close();
    m_items = &items;
    m_top = 0;
    m_pressOnScrollBar = false;
    CreatePopup("dropdown", screenRect, owner);
    // Forgets the highlight of the last opening. Otherwise, reopening on the same row 3 could look
    // like no change to Highlight, and no SelectionChanged would be reported. The window already
    // exists here because Highlight counts the visible rows from its size, and it is shown only
    // after scrolling.
    m_highlighted = -1;
    Highlight(highlighted);
    ShowWindow(SW_SHOW);
}

void DropDownList::Close()
{
    DestroyWindow();
    // A null pointer makes Highlight, Look and Describe treat the list as empty. The highlighted
    // index itself is kept.
    m_items = nullptr;
}

int DropDownList::VisibleRows() const
{
    return paint::geometry::DropDownListVisibleRows(ListFont(), Look());
}

void DropDownList::Highlight(int index)
{
    const int count = m_items ? m_items->Count() : 0;
    const int highlighted = count == 0 || index < 0 ? -1 : std::min(index, count - 1);
    // The top row is worked out even when the highlight stays the same, so highlighting a row
    // again brings it back after the scroll bar moved it out of view. With 10 items, index 12
    // becomes 9.
    const int top = TopToShow(m_top, highlighted, VisibleRows(), count);
    if (highlighted == m_highlighted && top == m_top)
        return;
    const bool moved = highlighted != m_highlighted;
    m_highlighted = highlighted;
    m_top = top;
    Invalidate();
    // Scrolling alone repaints but isn't reported as a selection change.
    if (moved && IsOpen())
        ReportWindowEvent(*this, WindowEvent::SelectionChanged);
}

void DropDownList::HighlightNextStartingWith(char letter)
{
    if (!m_items)
        return;
    const char prefix[2] = {letter, '\0'};
    if (const int found = m_items->FindPrefix(m_highlighted, prefix); found >= 0)
        Highlight(found);
}

paint::DropDownListLook DropDownList::Look() const
{
    paint::DropDownListLook look;
    look.rect = paint::Rect{0, 0, static_cast<int>(State().rect.Width()), static_cast<int>(State().rect.Height())};
    if (m_items)
        look.items = m_items->Texts();
    look.highlighted = m_highlighted;
    look.top = m_top;
    return look;
}

int DropDownList::RowAt(POINT p) const
{
    return paint::geometry::DropDownListItemAt(ListFont(), Look(), {static_cast<int>(p.x), static_cast<int>(p.y)});
}

POINT DropDownList::FromScreen(POINT p) const
{
    // The popup's rectangle is in screen coordinates: with the window at (200, 300), the point
    // (210, 340) becomes (10, 40).
    return POINT{p.x - State().rect.left, p.y - State().rect.top};
}

void DropDownList::TrackMouse(POINT screenPoint)
{
    OnMouseMove(FromScreen(screenPoint));
}

void DropDownList::ReleaseMouse(POINT screenPoint)
{
    OnButtonUp(FromScreen(screenPoint));
}

void DropDownList::OnButtonDown(POINT p)
{
    const paint::DropDownListLook look = Look();
    const paint::ScrollBarLook bar = paint::geometry::DropDownListScrollBar(ListFont(), look);
    const auto part = paint::geometry::ScrollBarPartAt(bar, {static_cast<int>(p.x), static_cast<int>(p.y)});
    // Remembered until the release, so that a press on the scroll bar neither drags the highlight
    // nor takes a row. Scrolling changes only the top row, and the highlighted one may leave the
    // view.
    m_pressOnScrollBar = part != paint::geometry::ScrollBarPart::None;
    if (m_pressOnScrollBar) {
        m_top = ScrollPositionAfter(bar, part);
        Invalidate();
        return;
    }
    if (const int row = RowAt(p); row >= 0)
        Highlight(row);
}

void DropDownList::OnMouseMove(POINT p)
{
    if (const int row = RowAt(p); row >= 0 && !m_pressOnScrollBar)
        Highlight(row);
}

void DropDownList::OnButtonUp(POINT p)
{
    // Reads and clears the flag in one step, so the next release counts again.
    if (std::exchange(m_pressOnScrollBar, false))
        return;
    if (const int row = RowAt(p); row >= 0) {
        Highlight(row);
        // Comes last because the callback may close the list, which drops the items.
        m_onTake(row);
    }
}

LRESULT DropDownList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        OnButtonDown(p);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(p);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(p);
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

std::vector<AutomationControl> DropDownList::AutomationControls() const
{
    std::vector<AutomationControl> rows;
    if (!m_items)
        return rows;
    const paint::DropDownListLook look = Look();
    const int visible = VisibleRows();
    for (int i = 0; i < m_items->Count(); ++i) {
        // Rows scrolled out of view are listed too, marked as not shown: with top row 5 and 8
        // visible rows, 5 to 12 are shown.
        const bool shown = i >= m_top && i < m_top + visible;
        rows.push_back(AutomationControl{i, "static", true, shown, i == m_highlighted,
                                         ToCRect(paint::geometry::DropDownListRowRect(ListFont(), look, i)),
                                         m_items->Text(i)});
    }
    return rows;
}

ControlDescription DropDownList::Describe() const
{
    ControlDescription description = CWnd::Describe();
    description.className = "dropdown";
    description.role = ControlRole::List;
    for (int i = 0; m_items && i < m_items->Count(); ++i)
        description.items.push_back(m_items->Text(i));
    description.selected = m_highlighted;
    return description;
}

void DropDownList::Paint(PaintContext& context)
{
    paint::PaintDropDownList(context.Canvas(), Look(), context.Painter());
}

}  // namespace winlite
