/*
 * Provides the integer points, sizes and rectangles that layout and painting calculate with. The
 * methods change nothing and return new values, so calls can be chained. Because right and bottom
 * are exclusive, extents are plain differences and neighbouring rectangles share an edge without
 * overlapping.
 */
#pragma once

#include <algorithm>

namespace winlite::paint {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A rectangle in the classic manner: right and bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] static constexpr Rect FromSize(int x, int y, int width, int height) {
        return Rect{x, y, x + width, y + height};
    }
    [[nodiscard]] constexpr int Width() const { return right - left; }
    [[nodiscard]] constexpr int Height() const { return bottom - top; }
    // Crossed edges count as empty too, and then Width() or Height() is negative.
    [[nodiscard]] constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    [[nodiscard]] constexpr Point TopLeft() const { return Point{left, top}; }
    [[nodiscard]] constexpr bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    [[nodiscard]] constexpr Rect Inflated(int dx, int dy) const {
        return Rect{left - dx, top - dy, right + dx, bottom + dy};
    }
    // Does not stop at zero: a rectangle 3 wide deflated by 2 has width -1, which IsEmpty reports.
    [[nodiscard]] constexpr Rect Deflated(int d) const { return Inflated(-d, -d); }
    [[nodiscard]] constexpr Rect Offset(int dx, int dy) const {
        return Rect{left + dx, top + dy, right + dx, bottom + dy};
    }
    [[nodiscard]] constexpr Rect Intersect(const Rect& other) const {
        Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
        // Rectangles that do not meet give the zero rectangle, never one with crossed edges.
        return r.IsEmpty() ? Rect{} : r;
    }
    [[nodiscard]] constexpr Rect Union(const Rect& other) const {
        // An empty operand is skipped; otherwise a default rectangle would stretch the result to
        // the origin.
        if (IsEmpty()) return other;
        if (other.IsEmpty()) return *this;
        return Rect{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                    std::max(bottom, other.bottom)};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace winlite::paint
