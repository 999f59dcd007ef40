#include "ui/controls/ListBox.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "paint/StylePainter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBorder = 2;
constexpr int kTextIndent = 2;
constexpr std::uint64_t kDoubleClickMs = 500;

}  // namespace

namespace paint = winlite::paint;

int CListBox::AddString(const char* text)
{
    m_items.push_back(Item{CString(text), 0});
    Invalidate();
    return GetCount() - 1;
}

void CListBox::ResetContent()
{
    m_items.clear();
    m_selected = -1;
    m_top = 0;
    Invalidate();
}

int CListBox::GetText(int index, CString& text) const
{
    if (index < 0 || index >= GetCount())
        return static_cast<int>(LB_ERR);
    text = m_items[static_cast<std::size_t>(index)].text;
    return text.GetLength();
}

int CListBox::SetItemData(int index, std::uintptr_t data)
{
    if (index < 0 || index >= GetCount())
        return static_cast<int>(LB_ERR);
    m_items[static_cast<std::size_t>(index)].data = data;
    return 0;
}

std::uintptr_t CListBox::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return static_cast<std::uintptr_t>(LB_ERR);
    return m_items[static_cast<std::size_t>(index)].data;
}

int CListBox::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount())
        return static_cast<int>(LB_ERR);
    m_selected = index;
    if (index >= 0) {
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + VisibleRows())
            m_top = index - VisibleRows() + 1;
    }
    Invalidate();
    return index;
}

int CListBox::SetTopIndex(int index)
{
    const int maxTop = std::max(0, GetCount() - VisibleRows());
    m_top = std::clamp(index, 0, maxTop);
    Invalidate();
    return 0;
}

int CListBox::RowHeight() const
{
    return winlite::Desktop::Instance().Paint().Font().Height();
}

int CListBox::VisibleRows() const
{
    const int height = static_cast<int>(State().rect.Height()) - 2 * kBorder;
    return std::max(1, height / std::max(1, RowHeight()));
}

winlite::VScrollBar CListBox::ScrollBar() const
{
    return winlite::VScrollBar::InsideBorder(State().rect, kBorder, GetCount(), VisibleRows(), m_top);
}

CRect CListBox::ItemsArea() const
{
    return ScrollBar().AreaBeside(State().rect, kBorder);
}

int CListBox::ItemAt(POINT p) const
{
    const CRect area = ItemsArea();
    if (!area.PtInRect(p))
        return -1;
    const int index = m_top + static_cast<int>(p.y - area.top) / std::max(1, RowHeight());
    return index < GetCount() ? index : -1;
}

void CListBox::OnKeyDown(UINT virtualKey)
{
    if (GetCount() == 0)
        return;
    const int last = GetCount() - 1;
    const int page = std::max(1, VisibleRows() - 1);
    const int from = m_selected < 0 ? -1 : m_selected;
    int to = from;
    switch (virtualKey) {
    case VK_UP: to = from <= 0 ? 0 : from - 1; break;
    case VK_DOWN: to = std::min(last, from + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    case VK_PRIOR: to = std::max(0, from - page); break;
    case VK_NEXT: to = std::min(last, std::max(0, from) + page); break;
    default: return;
    }
    if (to != m_selected)
        ChooseByUser(to);
}

void CListBox::OnMouseDown(POINT p)
{
    if (GetFocus() != this)
        SetFocus();
    const winlite::VScrollBar bar = ScrollBar();
    const auto part = bar.HitTest(p);
    if (part != winlite::VScrollBar::Part::None) {
        SetTopIndex(bar.Scrolled(part));
        return;
    }
    const int index = ItemAt(p);
    if (index < 0)
        return;
    const std::uint64_t now = winlite::Desktop::Instance().Now();
    const bool doubleClick = index == m_lastClickItem && now - m_lastClickMs <= kDoubleClickMs;
    m_lastClickItem = doubleClick ? -1 : index;
    m_lastClickMs = now;
    if (index != m_selected)
        ChooseByUser(index);
    if (doubleClick)
        Notify(LBN_DBLCLK);
}

void CListBox::ChooseByUser(int index)
{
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
    case LB_GETCURSEL: return m_selected;
    case LB_GETCOUNT: return GetCount();
    case LB_GETTOPINDEX: return m_top;
    case LB_SETTOPINDEX: return SetTopIndex(static_cast<int>(wParam));
    case LB_SETITEMDATA: return SetItemData(static_cast<int>(wParam), static_cast<std::uintptr_t>(lParam));
    case LB_GETITEMDATA: return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case LB_GETTEXTLEN: {
        const int index = static_cast<int>(wParam);
        return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].text.GetLength() : LB_ERR;
    }
    case LB_GETTEXT: {
        CString text;
        const int length = GetText(static_cast<int>(wParam), text);
        if (length >= 0)
            std::memcpy(reinterpret_cast<char*>(lParam), static_cast<const char*>(text), static_cast<std::size_t>(length) + 1);
        return length;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnMouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CListBox::Paint(winlite::PaintContext& context)
{
    using winlite::paint::ColorRole;
    paint::Canvas& canvas = context.Canvas();
    const paint::Palette& palette = context.Palette();
    const paint::Font& font = context.Font();
    const CRect rect = State().rect;
    const POINT offset{rect.left, rect.top};
    const paint::Rect outer = winlite::ToPaintRect(rect);
    const bool enabled = State().enabled;

    canvas.FillRect(outer, palette.Get(enabled ? ColorRole::Window : ColorRole::Face));
    paint::StylePainter::SunkenEdge(canvas, outer, palette);

    const CRect area = ItemsArea();
    const paint::Rect items = winlite::ToPaintRect(area).Offset(offset.x, offset.y);
    {
        paint::Canvas::ClipScope clip(canvas, items);
        const int rowHeight = std::max(1, RowHeight());
        const bool focused = GetFocus() == this;
        for (int row = 0; m_top + row < GetCount() && row * rowHeight < area.Height(); ++row) {
            const int index = m_top + row;
            const paint::Rect line{items.left, items.top + row * rowHeight, items.right,
                                   items.top + (row + 1) * rowHeight};
            const bool selected = index == m_selected;
            paint::Color ink = palette.Get(enabled ? ColorRole::WindowText : ColorRole::GrayText);
            if (selected && enabled) {
                canvas.FillRect(line, palette.Get(ColorRole::HighlightBackground));
                ink = palette.Get(ColorRole::HighlightText);
            }
            canvas.DrawText(font, paint::Point{line.left + kTextIndent, line.top},
                            static_cast<const char*>(m_items[static_cast<std::size_t>(index)].text), ink);
            // Dotted in the selection's text colour, so it shows on the highlight.
            if (selected && focused)
                paint::StylePainter::FocusRect(canvas, line, palette, ColorRole::HighlightText);
        }
    }
    ScrollBar().Paint(context, offset);
}

namespace {
const bool registered = winlite::RegisterControlClass(CListBox::kClassName,
    [](DWORD /*style*/) { return std::make_unique<CListBox>(); });
}  // namespace
