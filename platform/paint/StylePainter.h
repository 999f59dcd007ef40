#pragma once

#include <string_view>

#include "paint/Geometry.h"
#include "paint/Palette.h"
#include "paint/Text.h"

namespace winlite::paint {

class Canvas;
class Font;

// Every bevel and frame of the classic look, drawn from palette roles. Stateless.
struct StylePainter {
    // Two-pixel raised edge inside `rect`: outer line highlight (top, left) and dark shadow
    // (bottom, right), inner line face (top, left) and shadow (bottom, right).
    static void RaisedEdge(Canvas& canvas, const Rect& rect, const Palette& palette);
    // One shadow line just inside `rect`: the pressed button's edge.
    static void PressedEdge(Canvas& canvas, const Rect& rect, const Palette& palette);
    // One dark-shadow line just inside `rect`: the extra frame of the default button.
    static void DefaultFrame(Canvas& canvas, const Rect& rect, const Palette& palette);
    // The dotted focus rectangle just inside `rect`, in `ink` (on a highlighted field, the
    // highlight text colour keeps it visible).
    static void FocusRect(Canvas& canvas, const Rect& rect, const Palette& palette,
                          ColorRole ink = ColorRole::ButtonText);
    // A groove: shadow line with a highlight line one pixel right and below.
    static void EtchedFrame(Canvas& canvas, const Rect& rect, const Palette& palette);
    // Two-pixel sunken edge inside `rect` (shadow and dark shadow at top and left, highlight
    // and face at bottom and right).
    static void SunkenEdge(Canvas& canvas, const Rect& rect, const Palette& palette);
    // Disabled text: highlight one pixel right and down, then shadow over it.
    static void EtchedText(Canvas& canvas, const Font& font, Point at, std::string_view text, const Palette& palette,
                           TextFormat format);
    // A small triangle pointing down or up, centred in `rect` (drop-down and scroll arrows).
    static void DownArrow(Canvas& canvas, const Rect& rect, Color color);
    static void UpArrow(Canvas& canvas, const Rect& rect, Color color);
    // A scroll bar's track: a checkerboard of highlight and face.
    static void ScrollTrack(Canvas& canvas, const Rect& rect, const Palette& palette);
};

}  // namespace winlite::paint
