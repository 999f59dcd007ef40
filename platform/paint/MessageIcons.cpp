/*
 * Draws each message icon from formulas and character patterns instead of stored images. A shape
 * is a test that says whether a point is inside; FillShape samples it over the icon's square and
 * DrawPattern then lays the symbol on top. Later drawing overwrites earlier drawing, so the order
 * is shadow, body, symbol. MakeMessageIcon runs these steps on a scratch canvas that starts fully
 * transparent and copies the result into a bitmap, which PaintMessageIcon draws at the caller's
 * position.
 */
#include "paint/MessageIcons.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "paint/Canvas.h"
#include "paint/IndexedImage.h"

namespace winlite::paint {

namespace {

// Shapes use continuous coordinates in which pixel n has its centre at n + 0.5, so 15.5 is the
// centre of pixel 15 and the shapes are symmetric about that column.
constexpr double kCentre = 15.5;
constexpr int kShadowOffset = 2;

Color Vga(vga::Index index) { return StandardPalette16()[index]; }

using Shape = std::function<bool(double x, double y)>;

// Fills the pixels whose centres lie in the shape; those next to the outside form its outline.
void FillShape(Canvas& canvas, const Shape& inside, Color fill, Color outline, int dx = 0, int dy = 0) {
    // The shape is asked, not the canvas, so testing a neighbour at -1 or 32 is fine, and earlier
    // drawing can't affect the outline.
    const auto in = [&](int x, int y) { return inside(x + 0.5, y + 0.5); };
    for (int y = 0; y < kMessageIconSize; ++y)
        for (int x = 0; x < kMessageIconSize; ++x) {
            if (!in(x, y)) continue;
            // Only the four direct neighbours count. The outline takes the shape's own border
            // pixels and doesn't make it larger.
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            canvas.SetPixel(x + dx, y + dy, edge ? outline : fill);
        }
}

// Compares squares, which avoids a root. With radius 13.8 the middle row covers pixels 2 to 28, so
// a shadow moved by 2 ends at 30 and still fits the 32 pixels.
bool InCircle(double x, double y, double radius) {
    const double dx = x - kCentre;
    const double dy = y - kCentre;
    return dx * dx + dy * dy <= radius * radius;
}

bool InTriangle(double x, double y) {
    // Apex at the top middle, base along the bottom.
    constexpr double kTop = 1.0;
    constexpr double kBottom = 29.0;
    if (y < kTop || y > kBottom) return false;
    // The half width grows evenly from 0 at the apex to 14.5 at the base. Row 15 is sampled at y =
    // 15.5, giving about 7.5, so pixels 8 to 22 are inside.
    const double halfWidth = (y - kTop) / (kBottom - kTop) * 14.5;
    return x >= kCentre - halfWidth && x <= kCentre + halfWidth;
}

// Sets the pixels marked '#' in `rows`, the first row at `top`, the first column at `left`.
void DrawPattern(Canvas& canvas, int left, int top, std::initializer_list<std::string_view> rows, Color color) {
    int y = top;
    for (std::string_view row : rows) {
        // Characters other than '#' leave the canvas as it was, so the body shows through the
        // gaps.
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x] == '#') canvas.SetPixel(left + int(x), y, color);
        ++y;
    }
}

void DrawExclamation(Canvas& canvas) {
    FillShape(canvas, InTriangle, Vga(vga::DarkGrey), Vga(vga::DarkGrey), kShadowOffset, 0);
    FillShape(canvas, InTriangle, Vga(vga::Yellow), Vga(vga::Black));
    DrawPattern(canvas, 14, 9,
                {" ## ", "####", "####", "####", "####", "####", " ## ", " ## ", " ## ", " ## ", "    ", "    ", " ## ",
                 "####", "####", " ## "},
                Vga(vga::Black));
}

// The body shared by the information and question icons. It has to be drawn before the symbol,
// which its white fill would otherwise cover.
void DrawBalloon(Canvas& canvas) {
    const Shape disc = [](double x, double y) { return InCircle(x, y, 13.8); };
    FillShape(canvas, disc, Vga(vga::DarkGrey), Vga(vga::DarkGrey), kShadowOffset, kShadowOffset);
    FillShape(canvas, disc, Vga(vga::White), Vga(vga::Black));
}

void DrawInformation(Canvas& canvas) {
    DrawBalloon(canvas);
    DrawPattern(
        canvas, 12, 6,
        {"  ####  ", "  ####  ", "  ####  ", "        ", "        ", "######  ", "######  ", "  ####  ", "  ####  ",
         "  ####  ", "  ####  ", "  ####  ", "  ####  ", "  ####  ", "  ####  ", "########", "########"},
        Vga(vga::Blue));
}

void DrawQuestion(Canvas& canvas) {
    DrawBalloon(canvas);
    DrawPattern(canvas, 10, 6,
                {"   ######   ", "  ########  ", " ####  #### ", " ###    ### ", "        ### ", "       #### ",
                 "      ####  ", "     ####   ", "    ####    ", "    ####    ", "    ####    ", "            ",
                 "            ", "    ####    ", "    ####    ", "    ####    "},
                Vga(vga::Blue));
}

void DrawStop(Canvas& canvas) {
    const Shape disc = [](double x, double y) { return InCircle(x, y, 13.8); };
    FillShape(canvas, disc, Vga(vga::DarkGrey), Vga(vga::DarkGrey), kShadowOffset, kShadowOffset);
    FillShape(canvas, disc, Vga(vga::Red), Vga(vga::Black));
    // A white cross of two strokes three pixels thick.
    const Shape cross = [](double x, double y) {
        const double u = x - kCentre;
        const double v = y - kCentre;
        // At pixel centres u and v are whole numbers, so the box keeps -7 to 7, which is pixels 8
        // to 22. Each stroke then takes five neighbouring pixels per row, about 4.4 / 1.41 = 3.1
        // pixels measured across the stroke.
        const bool inBox = u > -7.5 && u < 7.5 && v > -7.5 && v < 7.5;
        return inBox && (std::abs(u - v) < 2.2 || std::abs(u + v) < 2.2);
    };
    FillShape(canvas, cross, Vga(vga::White), Vga(vga::White));
}

}  // namespace

Bitmap MakeMessageIcon(MessageIcon icon) {
    Canvas canvas(kMessageIconSize, kMessageIconSize, Color(0, 0, 0, 0));
    // A value outside the enumerators matches no case and leaves the icon blank.
    switch (icon) {
        case MessageIcon::Exclamation:
            DrawExclamation(canvas);
            break;
        case MessageIcon::Information:
            DrawInformation(canvas);
            break;
        case MessageIcon::Question:
            DrawQuestion(canvas);
            break;
        case MessageIcon::Stop:
            DrawStop(canvas);
            break;
    }
    Bitmap bitmap(kMessageIconSize, kMessageIconSize);
    for (int y = 0; y < kMessageIconSize; ++y)
        for (int x = 0; x < kMessageIconSize; ++x) bitmap.SetPixel(x, y, canvas.GetPixel(x, y));
    return bitmap;
}

// The icon is built anew on each call; nothing is cached.
void PaintMessageIcon(Canvas& canvas, Point at, MessageIcon icon) { canvas.DrawBitmap(MakeMessageIcon(icon), at); }

}  // namespace winlite::paint
