#pragma once
// The handle, parameter and geometry types of the windowing layer.

#include "base/Types.h"

#include <cstdint>

class CWnd;

// A window handle names a window in the desktop's handle table (ui/windows/WindowRegistry.h),
// never its object: once the window is gone its handle names nothing, also after the slot or
// the object's address is used again. CWnd::FromHandle finds the window a handle names.
struct HWND__;
using HWND = HWND__*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;

namespace winlite {
class Icon;
}
// An icon loaded from the program's resources; the layer keeps it for the program's life.
using HICON = const winlite::Icon*;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}  // NOLINT: implicit, as in the framework

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    // Inverted edges count as empty too, which Intersect relies on.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // With left 10 and right 20, x from 10 to 19 is inside, so rectangles that share an edge never
    // both claim a point.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
    CRect Intersect(const RECT& other) const;
    CRect Union(const RECT& other) const;
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

inline CRect CRect::Intersect(const RECT& o) const
{
    // Takes the larger left and top with the smaller right and bottom: spans 0 to 10 and 5 to 20
    // give 5 to 10. Disjoint inputs give inverted edges, which are answered as the all-zero
    // rectangle.
    CRect r(left > o.left ? left : o.left, top > o.top ? top : o.top,
            right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom);
    return r.IsRectEmpty() ? CRect() : r;
}

inline CRect CRect::Union(const RECT& o) const
{
    // An empty operand is left out, otherwise its coordinates, such as 0, 0, would stretch the
    // bounding box.
    if (IsRectEmpty())
        return CRect(o);
    if (CRect(o).IsRectEmpty())
        return *this;
    return CRect(left < o.left ? left : o.left, top < o.top ? top : o.top,
                 right > o.right ? right : o.right, bottom > o.bottom ? bottom : o.bottom);
}

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
};

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }

using COLORREF = DWORD;
constexpr COLORREF RGB(int r, int g, int b)
{
    // Red sits in the lowest byte: RGB(192, 128, 0) is 0x0080C0. The masks drop bits above the
    // eighth, so 256 becomes 0.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// The cast to short restores the sign: a low word of 0xFFFB reads as -5, a point left of the
// origin.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(l))); }
