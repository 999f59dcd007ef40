#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "paint/Color.h"
#include "paint/Geometry.h"

namespace winlite::paint {

class Bitmap;
class Font;

// A 32-bit pixel buffer (0xAARRGGBB words) that either owns its pixels or draws into pixels
// owned by someone else (an SDL surface). Every drawing call is clipped to the clip rectangle.
class Canvas {
public:
    Canvas(int width, int height, Color fill = Color{});
    // Draws into `pixels` (rows `pitchBytes` apart), which must outlive the canvas.
    [[nodiscard]] static Canvas Wrap(std::uint32_t* pixels, int width, int height, int pitchBytes);

    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] Rect Bounds() const { return Rect{0, 0, m_width, m_height}; }

    [[nodiscard]] const Rect& ClipRect() const { return m_clip; }
    // The new clip is `rect` within the canvas bounds (not within the old clip).
    void SetClipRect(const Rect& rect);
    void ResetClip() { m_clip = Bounds(); }

    // Narrows the clip to its intersection with `rect` and restores the old one when it ends.
    class ClipScope {
    public:
        ClipScope(Canvas& canvas, const Rect& rect);
        ~ClipScope();
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;

    private:
        Canvas& m_canvas;
        Rect m_saved;
    };

    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void FillRect(const Rect& rect, Color color);
    void DrawHLine(int x, int y, int length, Color color);
    void DrawVLine(int x, int y, int length, Color color);
    void DrawLine(Point from, Point to, Color color);
    // A one-pixel outline just inside `rect`.
    void DrawFrame(const Rect& rect, Color color);
    // A dotted outline just inside `rect`: every other pixel, starting with the corner.
    void DrawFocusRect(const Rect& rect, Color color);
    // Copies the bitmap unscaled with its top left at `at`; transparent pixels are skipped.
    void DrawBitmap(const Bitmap& bitmap, Point at);
    // One line of text with its top left at `at`; `&` has no special meaning here.
    void DrawText(const Font& font, Point at, std::string_view text, Color color);

    [[nodiscard]] std::span<const std::uint32_t> Row(int y) const;

private:
    Canvas(std::uint32_t* pixels, int width, int height, int pitchPixels);

    std::vector<std::uint32_t> m_owned;
    std::uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;  // in pixels
    Rect m_clip;
};

}  // namespace winlite::paint
