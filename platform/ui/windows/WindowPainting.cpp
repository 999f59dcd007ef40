// Painting a top-level window's invalid part into its surface.

#include "ui/windows/Desktop.h"

#include "ui/windows/PaintContext.h"

namespace winlite {

PaintResources& Desktop::Paint()
{
    if (!m_paint)
        m_paint = std::make_unique<PaintResources>();
    return *m_paint;
}

// Answers one window per call, the first in m_topLevels with something to paint. The invalid area
// stays as it is, so the same window is found again until PaintInvalid clears it.
bool Desktop::TakePaint(MSG& msg)
{
    for (CWnd* window : m_topLevels) {
        const WindowState& state = window->State();
        if (state.visible && state.surface && !state.invalid.IsRectEmpty()) {
            msg = MSG{window->m_hWnd, WM_PAINT, 0, 0, static_cast<DWORD>(Now())};
            return true;
        }
    }
    return false;
}

void Desktop::PaintWindow(CWnd* window)
{
    PaintInvalid(window, false);
}

void Desktop::PaintPicture(CWnd* window)
{
    window->Invalidate();
    PaintInvalid(window, true);
}

void Desktop::PaintInvalid(CWnd* window, bool picture)
{
    WindowState& state = window->State();
    if (!state.surface || state.invalid.IsRectEmpty()) {
        // Without a surface there is nothing to draw on, so the pending area is dropped.
        state.invalid = CRect();
        return;
    }
    BackendWindow& surface = *state.surface;
    paint::Canvas canvas = paint::Canvas::Wrap(surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch());
    const CRect area = state.invalid;
    // Cleared before Paint runs: whatever a window invalidates while it paints is kept for the
    // next pass instead of being wiped afterwards.
    state.invalid = CRect();
    canvas.SetClipRect(ToPaintRect(area));
    PaintContext context(canvas, Paint(), picture);
    window->Paint(context);
    surface.Present(area);
}

}  // namespace winlite
