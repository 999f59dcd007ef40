/*
 * Turns the window text into wrapped lines and shows a run of them starting at m_firstLine. Lines
 * does the wrapping and caches the result; Look, ScrollTo and the End key all go through it, so
 * they count the same lines. Keys and scroll bar presses end in ScrollTo, which keeps the position
 * in range and repaints only when it changes.
 */
#include "ui/controls/TextView.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "paint/Text.h"
#include "ui/controls/ScrollBar.h"
#include "ui/windows/PaintContext.h"

#include <algorithm>
#include <string_view>

namespace paint = winlite::paint;

namespace {

const paint::Font& ViewFont()
{
    return winlite::Desktop::Instance().Paint().Font();
}

// Each line of the text on its own; a line end at the very end adds no empty line.
std::vector<std::string> WrapLines(const paint::Font& font, std::string_view text, int width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An empty line takes this path too, so a blank line between paragraphs keeps a row of its
        // own.
        if (line.empty() || line.front() == ' ') {
            lines.push_back(std::move(line));
        } else {
            for (std::string& wrapped : paint::WrapText(font, line, width, paint::TextFormat::Plain))
                lines.push_back(std::move(wrapped));
        }
        // Steps over the line end. For "a\n" this gives 2, the text's size, and the loop stops
        // after one line; without a final line end it goes one past the size, which stops it as
        // well.
        start = end + 1;
    }
    return lines;
}

}  // namespace

int CTextView::VisibleLines() const
{
    return paint::geometry::TextViewVisibleLines(ViewFont(), winlite::ToPaintRect(State().rect));
}

const std::vector<std::string>& CTextView::Lines() const
{
    // Asked for several times per paint: answering from the cache copies nothing.
    const std::string_view text = State().text.View();
    const paint::Rect rect = winlite::ToPaintRect(State().rect);
    const int fullWidth = paint::geometry::TextViewWrapWidth(rect, false);
    // Comparing the text itself means a new window text is noticed here, with no need for
    // WM_SETTEXT to clear the cache.
    if (text == m_wrappedText && fullWidth == m_wrappedWidth)
        return m_lines;
    // Wrapped to the whole width first, which tells whether the bar is needed at all.
    m_lines = WrapLines(ViewFont(), text, std::max(1, fullWidth));
    // The bar takes width from the text, so 12 lines where 8 fit are wrapped again to the narrower
    // width, which may make them more than 12.
    if (static_cast<int>(m_lines.size()) > VisibleLines())
        m_lines = WrapLines(ViewFont(), text, std::max(1, paint::geometry::TextViewWrapWidth(rect, true)));
    m_wrappedText = text;
    // The full width is stored even when the lines were wrapped narrower, because it is what the
    // next call compares; the narrower one would never match and would force a new wrap each time.
    m_wrappedWidth = fullWidth;
    return m_lines;
}

paint::TextViewLook CTextView::Look() const
{
    paint::TextViewLook look;
    look.rect = winlite::ToPaintRect(State().rect);
    look.lines = Lines();
    look.firstLine = m_firstLine;
    look.focused = GetFocus() == this;
    look.enabled = State().enabled;
    return look;
}

void CTextView::ScrollTo(int line)
{
    // With 20 lines and 8 visible the last position is 12, so the bottom of the view never passes
    // the end of the text; a text that fits gives 0.
    const int last = std::max(0, static_cast<int>(Lines().size()) - VisibleLines());
    const int next = std::clamp(line, 0, last);
    if (next != m_firstLine) {
        m_firstLine = next;
        Invalidate();
    }
}

void CTextView::OnKeyDown(UINT virtualKey)
{
    // One line less than fits, so a line of the old page stays in sight as a guide.
    const int page = std::max(1, VisibleLines() - 1);
    switch (virtualKey) {
    case VK_UP: ScrollTo(m_firstLine - 1); break;
    case VK_DOWN: ScrollTo(m_firstLine + 1); break;
    case VK_PRIOR: ScrollTo(m_firstLine - page); break;
    case VK_NEXT: ScrollTo(m_firstLine + page); break;
    case VK_HOME: ScrollTo(0); break;
    // The line count lies past the last position on purpose; ScrollTo brings it back into range.
    case VK_END: ScrollTo(static_cast<int>(Lines().size())); break;
    default: break;
    }
}

void CTextView::OnMouseDown(POINT p)
{
    if (GetFocus() != this)
        SetFocus();
    const paint::ScrollBarLook bar = paint::geometry::TextViewScrollBar(ViewFont(), Look());
    if (const auto part = paint::geometry::ScrollBarPartAt(bar, InParent(p)); part != paint::geometry::ScrollBarPart::None)
        ScrollTo(winlite::ScrollPositionAfter(bar, part));
}

LRESULT CTextView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // The base class stores the new text first; the old scroll position means nothing in it,
        // so the view returns to the top.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        m_firstLine = 0;
        Invalidate();
        return result;
    }
    default:
        return CScrollingControl::WindowProc(message, wParam, lParam);
    }
}

void CTextView::Paint(winlite::PaintContext& context)
{
    paint::PaintTextView(context.Canvas(), Look(), context.Painter());
}

namespace {
const bool registered = winlite::RegisterControlClass(CTextView::kClassName,
    [](DWORD /*style*/) { return std::make_unique<CTextView>(); });
}  // namespace

winlite::ControlDescription CTextView::Describe() const
{
    winlite::ControlDescription description = CWnd::Describe();
    description.className = kClassName;
    description.role = winlite::ControlRole::Document;
    description.name = "";
    description.focusable = true;
    return description;
}
