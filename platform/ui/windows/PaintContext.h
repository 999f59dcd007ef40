#pragma once
// What a window paints with: the canvas of its top-level window, the palette (with the
// program's dialog colours) and the System font.

#include "ui/windows/WinTypes.h"
#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"

namespace winlite {

inline paint::Rect ToPaintRect(const RECT& r) { return paint::Rect{r.left, r.top, r.right, r.bottom}; }

class PaintResources {
public:
    PaintResources();
    const paint::Palette& Palette() const { return m_palette; }
    const paint::Font& Font() const { return *m_font; }
    // The colours of every dialog and message box (CWinApp::SetDialogBkColor).
    void SetDialogColors(COLORREF background, COLORREF text);

private:
    paint::Palette m_palette;
    const paint::Font* m_font;
};

class PaintContext {
public:
    PaintContext(paint::Canvas& canvas, const PaintResources& resources, bool picture = false)
        : m_canvas(canvas), m_resources(resources), m_picture(picture)
    {
    }
    // Painting a picture of the window rather than the screen: it shows what blinks (the
    // caret) in its on phase, so the picture does not depend on the time it was taken.
    bool IsPicture() const { return m_picture; }
    paint::Canvas& Canvas() { return m_canvas; }
    const paint::Palette& Palette() const { return m_resources.Palette(); }
    const paint::Font& Font() const { return m_resources.Font(); }
    paint::PaintContext Painter() const { return {m_resources.Palette(), m_resources.Font()}; }

private:
    paint::Canvas& m_canvas;
    const PaintResources& m_resources;
    bool m_picture;
};

}  // namespace winlite
