/*
 * Draws shapes, bitmaps and text into 32-bit pixels that are owned or borrowed. SetPixel tests
 * each point against the clip, while FillRect and DrawBitmap intersect their area with it once and
 * then write rows directly; lines, frames and dots are built on these. The direct writes rely on
 * the clip staying within the canvas bounds, so whatever changes m_clip must keep it there.
 */
#include "paint/Canvas.h"

#include <cstdlib>
#include <utility>

#include "paint/Bitmap.h"
#include "paint/Font.h"

namespace winlite::paint {

// m_pixels points into m_owned, so m_owned must stay declared first. A default move keeps the
// pointer good, because a moved vector hands over its buffer.
Canvas::Canvas(int width, int height, Color fill)
    : m_owned(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), fill.ToArgb()),
      m_pixels(m_owned.data()),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pitch(std::max(width, 0)),
      m_clip(Bounds()) {}

Canvas::Canvas(std::uint32_t* pixels, int width, int height, int pitchPixels)
    : m_pixels(pixels), m_width(width), m_height(height), m_pitch(pitchPixels), m_clip(Bounds()) {}

// The pitch is kept in pixels, so 2560 bytes become 640; `pitchBytes` has to be a multiple of 4.
Canvas Canvas::Wrap(std::uint32_t* pixels, int width, int height, int pitchBytes) {
    return Canvas(pixels, width, height, pitchBytes / int(sizeof(std::uint32_t)));
}

void Canvas::SetClipRect(const Rect& rect) { m_clip = rect.Intersect(Bounds()); }

// The old clip is saved before it is narrowed. Nested scopes must end in reverse order, since each
// puts back the clip it found.
Canvas::ClipScope::ClipScope(Canvas& canvas, const Rect& rect) : m_canvas(canvas), m_saved(canvas.m_clip) {
    canvas.m_clip = canvas.m_clip.Intersect(rect);
}

Canvas::ClipScope::~ClipScope() { m_canvas.m_clip = m_saved; }

// Reads are limited by the bounds, not by the clip, so pixels outside the clip can still be read.
// Outside the canvas the result is opaque black.
Color Canvas::GetPixel(int x, int y) const {
    if (!Bounds().Contains(Point{x, y})) return Color{};
    return Color::FromArgb(m_pixels[std::size_t(y) * std::size_t(m_pitch) + std::size_t(x)]);
}

void Canvas::SetPixel(int x, int y, Color color) {
    if (!m_clip.Contains(Point{x, y})) return;
    m_pixels[std::size_t(y) * std::size_t(m_pitch) + std::size_t(x)] = color.ToArgb();
}

void Canvas::FillRect(const Rect& rect, Color color) {
    const Rect area = rect.Intersect(m_clip);
    const std::uint32_t argb = color.ToArgb();
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = m_pixels + std::size_t(y) * std::size_t(m_pitch);
        for (int x = area.left; x < area.right; ++x) row[x] = argb;
    }
}

void Canvas::DrawHLine(int x, int y, int length, Color color) { FillRect(Rect{x, y, x + length, y + 1}, color); }

void Canvas::DrawVLine(int x, int y, int length, Color color) { FillRect(Rect{x, y, x + 1, y + length}, color); }

// Bresenham's line, both ends included. `dy` is held negative so that one error term serves every
// direction. From (0,0) to (3,1) the error starts at 2 and the points are (0,0), (1,0), (2,1),
// (3,1).
void Canvas::DrawLine(Point from, Point to, Color color) {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    Point p = from;
    for (;;) {
        SetPixel(p.x, p.y, color);
        if (p == to) break;
        // Taken once before both tests, so x and y can step together for a diagonal move.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

void Canvas::DrawFrame(const Rect& rect, Color color) {
    if (rect.IsEmpty()) return;
    DrawHLine(rect.left, rect.top, rect.Width(), color);
    DrawHLine(rect.left, rect.bottom - 1, rect.Width(), color);
    DrawVLine(rect.left, rect.top, rect.Height(), color);
    DrawVLine(rect.right - 1, rect.top, rect.Height(), color);
}

void Canvas::DrawFocusRect(const Rect& rect, Color color) {
    if (rect.IsEmpty()) return;
    // A checkerboard along the outline, in phase with the top left corner, as a 50% pattern
    // brush would give.
    const int phase = (rect.left + rect.top) & 1;
    // With the corner at (3, 4) the phase is 1: (3, 4) and (5, 4) are drawn, (4, 4) is not.
    const auto dot = [&](int x, int y) {
        if (((x + y) & 1) == phase) SetPixel(x, y, color);
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        dot(x, rect.bottom - 1);
    }
    // The corner rows are left out, as the first loop has done them.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        dot(rect.right - 1, y);
    }
}

void Canvas::DrawBitmap(const Bitmap& bitmap, Point at) {
    // Clipping first also keeps the source indexes in range: with `at.x` -5, the first column
    // drawn is 0 and reads source column 5.
    const Rect area = Rect::FromSize(at.x, at.y, bitmap.Width(), bitmap.Height()).Intersect(m_clip);
    for (int y = area.top; y < area.bottom; ++y) {
        const auto source = bitmap.Row(y - at.y);
        std::uint32_t* row = m_pixels + std::size_t(y) * std::size_t(m_pitch);
        for (int x = area.left; x < area.right; ++x) {
            const Color c = source[std::size_t(x - at.x)];
            // There is no blending: a partly transparent pixel replaces what is below it.
            if (!c.IsTransparent()) row[x] = c.ToArgb();
        }
    }
}

void Canvas::DrawText(const Font& font, Point at, std::string_view text, Color color) {
    // The cast keeps bytes above 127 from turning negative where char is signed. DrawChar's result
    // moves the pen to the next character.
    for (const char ch : text) at.x += font.DrawChar(*this, at, static_cast<unsigned char>(ch), color);
}

// Spans the width, not the pitch, so padding at the end of a row is left out. `y` is not checked.
std::span<const std::uint32_t> Canvas::Row(int y) const {
    return {m_pixels + std::size_t(y) * std::size_t(m_pitch), std::size_t(m_width)};
}

}  // namespace winlite::paint
