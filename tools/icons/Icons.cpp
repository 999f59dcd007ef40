#include "Icons.h"

#include <cstdlib>
#include <functional>

namespace icons {

namespace {

namespace vga = winlite::paint::vga;
using winlite::paint::IndexedImage;
using Shape = std::function<bool(int x, int y)>;

// Fills a shape with a black outline; the inner pixels next to the outline take the lit
// colour at the top and left and the shaded colour at the bottom and right.
void DrawShaded(IndexedImage& image, const Shape& inside, std::uint8_t fill, std::uint8_t lit, std::uint8_t shaded) {
    const auto edge = [&](int x, int y) {
        return inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
    };
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            if (!inside(x, y)) continue;
            std::uint8_t colour = fill;
            if (edge(x, y))
                colour = vga::Black;
            else if (edge(x + 1, y) || edge(x, y + 1))
                colour = shaded;
            else if (edge(x - 1, y) || edge(x, y - 1))
                colour = lit;
            image.Set(x, y, colour);
        }
}

void FillRect(IndexedImage& image, int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) image.Set(x, y, colour);
}

// A rectangle (inclusive bounds) with its corners cut by `cut` pixels on the diagonal.
bool InRoundedRect(int x, int y, int left, int top, int right, int bottom, int cut) {
    if (x < left || x > right || y < top || y > bottom) return false;
    const int dx = std::min(x - left, right - x);
    const int dy = std::min(y - top, bottom - y);
    return dx + dy >= cut;
}

bool InPhoneBody(int x, int y) {
    // A trapezoid widening downwards, symmetric about the icon's middle.
    if (y < 10 || y > 29) return false;
    const int left = 7 - (y - 10) / 4;
    return InRoundedRect(x, y, left, 10, 31 - left, 29, 1);
}

bool InHandset(int x, int y) {
    const bool leftCup = InRoundedRect(x, y, 1, 2, 9, 10, 3);
    const bool rightCup = InRoundedRect(x, y, 22, 2, 30, 10, 3);
    const bool grip = InRoundedRect(x, y, 6, 3, 25, 7, 1);
    return leftCup || rightCup || grip;
}

}  // namespace

IndexedImage DrawPhoneIcon() {
    IndexedImage image(kIconSize, kIconSize, IndexedImage::kTransparentIndex);
    DrawShaded(image, InPhoneBody, vga::LightGrey, vga::White, vga::DarkGrey);
    DrawShaded(image, InHandset, vga::White, vga::White, vga::LightGrey);

    // The keypad: a white plate with three columns of four dark keys.
    constexpr int kPlateLeft = 9;
    constexpr int kPlateTop = 13;
    FillRect(image, kPlateLeft, kPlateTop, kPlateLeft + 13, kPlateTop + 13, vga::DarkGrey);
    FillRect(image, kPlateLeft + 1, kPlateTop + 1, kPlateLeft + 13, kPlateTop + 13, vga::White);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const int left = kPlateLeft + 2 + 4 * column;
            const int top = kPlateTop + 2 + 3 * row;
            FillRect(image, left, top, left + 2, top + 1, vga::Black);
        }
    return image;
}

IndexedImage DrawSetupIcon() {
    IndexedImage image(kIconSize, kIconSize, IndexedImage::kTransparentIndex);
    // A grey 3.5-inch diskette, its top right corner cut off.
    const Shape disk = [](int x, int y) {
        return x >= 2 && x <= 29 && y >= 1 && y <= 30 && !(x - y > 25);
    };
    DrawShaded(image, disk, vga::LightGrey, vga::White, vga::DarkGrey);
    // The white label over the upper part, with a few lines of writing.
    FillRect(image, 6, 3, 25, 16, vga::White);
    for (const int y : {6, 9, 12}) FillRect(image, 8, y, 23, y, vga::DarkGrey);
    // The darker metal shutter at the bottom edge, with the window onto the disk inside.
    const Shape shutter = [](int x, int y) { return x >= 8 && x <= 23 && y >= 20 && y <= 30; };
    DrawShaded(image, shutter, vga::DarkGrey, vga::LightGrey, vga::DarkGrey);
    FillRect(image, 17, 22, 20, 27, vga::Black);
    return image;
}

namespace {

bool InDisc(int x, int y) {
    const double dx = x - 15.5;
    const double dy = y - 15.5;
    return dx * dx + dy * dy <= 14.8 * 14.8;
}

// The question mark: a hook (a ring, whole over its middle and on the right below it), a
// stem under the hook's end and a dot.
bool InQuestionMark(int x, int y) {
    const double dx = x - 15.5;
    const double dy = y - 11.0;
    const double distance = dx * dx + dy * dy;
    const bool inRing = distance <= 6.6 * 6.6 && distance >= 3.0 * 3.0;
    const bool hook = inRing && (dy <= 0.0 || dx >= 0.0);
    const bool stem = x >= 14 && x <= 17 && y >= 16 && y <= 20;
    const bool dot = InRoundedRect(x, y, 14, 23, 17, 26, 1);
    return hook || stem || dot;
}

}  // namespace

IndexedImage DrawQuestionIcon() {
    IndexedImage image(kIconSize, kIconSize, IndexedImage::kTransparentIndex);
    DrawShaded(image, InDisc, vga::DarkGreen, vga::Green, vga::Black);
    // The mark casts a shadow down and to the right.
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            if (InQuestionMark(x - 1, y - 1)) image.Set(x, y, vga::Black);
        }
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            if (InQuestionMark(x, y)) image.Set(x, y, vga::White);
        }
    return image;
}

}  // namespace icons
