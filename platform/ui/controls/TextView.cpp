#include "ui/controls/TextView.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "paint/StylePainter.h"
#include "paint/Text.h"

#include <algorithm>
#include <string_view>

namespace paint = winlite::paint;

namespace {

constexpr int kBorder = 2;
constexpr int kMargin = 4;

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
        if (line.empty() || line.front() == ' ') {
            lines.push_back(std::move(line));
        } else {
            for (std::string& wrapped : paint::WrapText(font, line, width, paint::TextFormat::Plain))
                lines.push_back(std::move(wrapped));
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

int CTextView::LineHeight() const
{
    return std::max(1, winlite::Desktop::Instance().Paint().Font().Height());
}

int CTextView::VisibleLines() const
{
    const int height = static_cast<int>(State().rect.Height()) - 2 * kBorder - 2 * kMargin;
    return std::max(1, height / LineHeight());
}

const std::vector<std::string>& CTextView::Lines() const
{
    const paint::Font& font = winlite::Desktop::Instance().Paint().Font();
    // Asked for several times per paint: answering from the cache copies nothing.
    const std::string_view text = State().text.View();
    const int fullWidth = static_cast<int>(State().rect.Width()) - 2 * kBorder - 2 * kMargin;
    if (text == m_wrappedText && fullWidth == m_wrappedWidth)
        return m_lines;
    // Wrapped to the whole width first, which tells whether the bar is needed at all.
    m_lines = WrapLines(font, text, std::max(1, fullWidth));
    if (static_cast<int>(m_lines.size()) > VisibleLines())
        m_lines = WrapLines(font, text, std::max(1, fullWidth - winlite::VScrollBar::kWidth));
    m_wrappedText = text;
    m_wrappedWidth = fullWidth;
    return m_lines;
}

winlite::VScrollBar CTextView::ScrollBar() const
{
    return winlite::VScrollBar::InsideBorder(State().rect, kBorder, static_cast<int>(Lines().size()), VisibleLines(),
                                             m_firstLine);
}

CRect CTextView::TextArea() const
{
    return ScrollBar().AreaBeside(State().rect, kBorder);
}

void CTextView::ScrollTo(int line)
{
    const int last = std::max(0, static_cast<int>(Lines().size()) - VisibleLines());
    const int next = std::clamp(line, 0, last);
    if (next != m_firstLine) {
        m_firstLine = next;
        Invalidate();
    }
}

void CTextView::OnKeyDown(UINT virtualKey)
{
    const int page = std::max(1, VisibleLines() - 1);
    switch (virtualKey) {
    case VK_UP: ScrollTo(m_firstLine - 1); break;
    case VK_DOWN: ScrollTo(m_firstLine + 1); break;
    case VK_PRIOR: ScrollTo(m_firstLine - page); break;
    case VK_NEXT: ScrollTo(m_firstLine + page); break;
    case VK_HOME: ScrollTo(0); break;
    case VK_END: ScrollTo(static_cast<int>(Lines().size())); break;
    default: break;
    }
}

void CTextView::OnMouseDown(POINT p)
{
    if (GetFocus() != this)
        SetFocus();
    const winlite::VScrollBar bar = ScrollBar();
    const auto part = bar.HitTest(p);
    if (part != winlite::VScrollBar::Part::None)
        ScrollTo(bar.Scrolled(part));
}

LRESULT CTextView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        m_firstLine = 0;
        Invalidate();
        return result;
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

void CTextView::Paint(winlite::PaintContext& context)
{
    using paint::ColorRole;
    paint::Canvas& canvas = context.Canvas();
    const paint::Palette& palette = context.Palette();
    const paint::Font& font = context.Font();
    const CRect rect = State().rect;
    const POINT offset{rect.left, rect.top};
    const paint::Rect outer = winlite::ToPaintRect(rect);

    canvas.FillRect(outer, palette.Get(ColorRole::Window));
    paint::StylePainter::SunkenEdge(canvas, outer, palette);

    const paint::Rect area = winlite::ToPaintRect(TextArea()).Offset(offset.x, offset.y);
    {
        paint::Canvas::ClipScope clip(canvas, area);
        const std::vector<std::string>& lines = Lines();
        const paint::Color ink = palette.Get(State().enabled ? ColorRole::WindowText : ColorRole::GrayText);
        const int lineHeight = LineHeight();
        for (int row = 0; m_firstLine + row < static_cast<int>(lines.size()); ++row) {
            const int y = area.top + kMargin + row * lineHeight;
            if (y >= area.bottom)
                break;
            canvas.DrawText(font, paint::Point{area.left + kMargin, y},
                            lines[static_cast<std::size_t>(m_firstLine + row)], ink);
        }
        if (GetFocus() == this)
            paint::StylePainter::FocusRect(canvas, area.Deflated(1), palette);
    }
    ScrollBar().Paint(context, offset);
}

namespace {
const bool registered = winlite::RegisterControlClass(CTextView::kClassName,
    [](DWORD /*style*/) { return std::make_unique<CTextView>(); });
}  // namespace
