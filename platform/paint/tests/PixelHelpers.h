/*
 * Gives the paint tests common colours to compare with, a readable form of a colour, and a search
 * for one colour in an area.
 */
#pragma once

#include <string>

#include "paint/Canvas.h"
#include "paint/Color.h"

namespace winlite::paint::testing {

inline const Color kWhite(255, 255, 255);
inline const Color kBlack(0, 0, 0);
inline const Color kLightGrey(192, 192, 192);
inline const Color kDarkGrey(128, 128, 128);
// A colour no painter uses, so "left alone" differs from "painted".
inline const Color kPoison(1, 2, 3);

inline std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// Right and bottom are excluded. An empty area holds no pixel and answers false, so a test
// expecting absence needs an area that is not empty.
inline bool AnyPixel(const Canvas& canvas, const Rect& area, Color color) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.GetPixel(x, y) == color) return true;
    return false;
}

}  // namespace winlite::paint::testing
