/*
 * Checks the canvas's drawing calls by reading single pixels back. Most canvases start in the
 * poison colour, so a pixel that drawing should have left alone can be told from one painted in an
 * ordinary colour. The points read lie on both sides of an edge, which fixes rectangles as
 * including left and top but not right and bottom.
 */
#include <gtest/gtest.h>

#include "PixelHelpers.h"
#include "paint/Bitmap.h"
#include "paint/Canvas.h"

namespace winlite::paint {
namespace {

using namespace testing;

TEST(PaintCanvas, DrawingStaysInsideTheClipAndTheScopeRestoresIt) {
    Canvas canvas(10, 10, kPoison);
    {
        // The clip holds until the closing brace, where the scope's destructor puts the old one
        // back; the last check relies on that.
        const Canvas::ClipScope clip(canvas, Rect{2, 2, 5, 5});
        canvas.FillRect(Rect{0, 0, 10, 10}, kBlack);
        canvas.DrawLine(Point{0, 0}, Point{9, 9}, kWhite);
    }
    EXPECT_EQ(canvas.GetPixel(2, 3), kBlack);
    EXPECT_EQ(canvas.GetPixel(4, 4), kWhite);
    // 1,1 and 5,5 lie on the line and in the filled area, just outside the clip on either side;
    // 4,4 is the last pixel within it.
    EXPECT_EQ(canvas.GetPixel(1, 1), kPoison);
    EXPECT_EQ(canvas.GetPixel(5, 5), kPoison);
    EXPECT_EQ(canvas.GetPixel(1, 2), kPoison);
    EXPECT_EQ(canvas.ClipRect(), canvas.Bounds());
}

TEST(PaintCanvas, WrapDrawsIntoForeignPixelsWithTheirPitch) {
    std::vector<std::uint32_t> pixels(4 * 3, 0);  // 3 rows of 4 words, 3 of them used
    // The pitch is in bytes: 4 words of 4 bytes. Row 1 therefore starts at pixels[4], not at
    // pixels[3].
    Canvas canvas = Canvas::Wrap(pixels.data(), 3, 3, 4 * 4);
    canvas.FillRect(canvas.Bounds(), kWhite);
    EXPECT_EQ(pixels[0], kWhite.ToArgb());
    EXPECT_EQ(pixels[3], 0u);  // padding word untouched
    EXPECT_EQ(pixels[4], kWhite.ToArgb());
}

TEST(PaintCanvas, FocusRectangleIsACheckerboardOutlineStartingAtTheCorner) {
    Canvas canvas(12, 8, kWhite);
    // The corner 1,1 is black and has an even sum, so black falls where x + y is even. The bottom
    // row is y = 6, as 7 is excluded.
    canvas.DrawFocusRect(Rect{1, 1, 11, 7}, kBlack);
    for (int x = 1; x < 11; ++x) {
        EXPECT_EQ(canvas.GetPixel(x, 1), (x % 2 == 1) ? kBlack : kWhite) << "top x=" << x;
        EXPECT_EQ(canvas.GetPixel(x, 6), ((x + 6) % 2 == 0) ? kBlack : kWhite) << "bottom x=" << x;
    }
    for (int y = 1; y < 7; ++y) EXPECT_EQ(canvas.GetPixel(1, y), (y % 2 == 1) ? kBlack : kWhite) << "left y=" << y;
    EXPECT_EQ(canvas.GetPixel(5, 4), kWhite);  // the inside is left alone
}

TEST(PaintCanvas, BitmapIsCopiedUnscaledSkippingTransparentPixels) {
    Bitmap image(3, 2, kBlack);
    image.SetPixel(1, 0, Color(0, 0, 0, 0));
    Canvas canvas(6, 6, kPoison);
    // The image covers x 2 to 4 and y 3 to 4. Its transparent pixel 1,0 lands on 3,3, where the
    // poison must survive.
    canvas.DrawBitmap(image, Point{2, 3});
    EXPECT_EQ(canvas.GetPixel(2, 3), kBlack);
    EXPECT_EQ(canvas.GetPixel(3, 3), kPoison);
    EXPECT_EQ(canvas.GetPixel(4, 4), kBlack);
    EXPECT_EQ(canvas.GetPixel(5, 4), kPoison);
    EXPECT_EQ(canvas.GetPixel(2, 5), kPoison);
}

}  // namespace
}  // namespace winlite::paint
