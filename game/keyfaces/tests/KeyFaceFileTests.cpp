/*
 * Checks the key-face bitmap files in KEYFACE_DIR, first as raw bytes against the BMP layout and
 * then as decoded pixels against the expected design. Sizes, colours and legend positions are
 * written out here and not taken from the drawing code, so a deliberate change of the design has
 * to be made in both places. The normal image of a key is checked in detail and then serves as the
 * reference for its pressed, focused and disabled images. The files must have been generated
 * before the tests run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "paint/Bitmap.h"
#include "paint/Canvas.h"
#include "paint/Png.h"
#include "paint/IndexedImage.h"

namespace {

using winlite::paint::Bitmap;
using winlite::paint::Color;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 49;
constexpr int kHeight = 46;
const Color kBlack(0, 0, 0);
const Color kDarkGrey(128, 128, 128);
const Color kLightGrey(192, 192, 192);
const Color kWhite(255, 255, 255);

std::string FaceName(int key, char image) { return "IDB_" + std::to_string(key) + image; }

// A file that cannot be opened gives an empty vector, not an error; the callers notice it by the
// size or by the failed decoding.
Bytes ReadFace(int key, char image) {
    std::ifstream in(std::string(KEYFACE_DIR) + "/" + FaceName(key, image) + ".bmp", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bitmap DecodeFace(int key, char image) {
    const auto bitmap = Bitmap::FromBmp(ReadFace(key, image));
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. The
    // bitmap of the expected size returned after a failure keeps the callers' pixel loops within
    // range.
    EXPECT_TRUE(bitmap) << FaceName(key, image);
    return bitmap.value_or(Bitmap(kWidth, kHeight));
}

// Reads a little-endian number; the caller makes sure that four bytes are there. The top byte is
// made unsigned before the shift, since a value of 128 or more shifted by 24 would not fit an int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

bool SamePicture(const Bitmap& a, const Bitmap& b) {
    // Compared first, so that the loops below never read outside the second picture.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

// The smallest rectangle of black pixels within rows [top, bottom), away from the border.
struct InkBox {
    // Starts inside out, so that the first black pixel sets all four sides. A box whose right is
    // still -1 found no ink.
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
};
InkBox BlackWithin(const Bitmap& face, int top, int bottom) {
    InkBox box;
    // The outermost rows and columns are left out because a raised key has black corners there,
    // which are not part of the legend.
    for (int y = std::max(top, 1); y < std::min(bottom, kHeight - 1); ++y)
        for (int x = 1; x < kWidth - 1; ++x)
            if (face.GetPixel(x, y) == kBlack) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(KeyFaceFiles, EveryImageIsA49By46UncompressedFourBitBitmapWithTheStandardPalette) {
    const auto& standard = winlite::paint::StandardPalette16();
    for (int key = 0; key <= 8; ++key)
        for (const char image : std::string("UDFX")) {
            SCOPED_TRACE(FaceName(key, image));
            const Bytes b = ReadFace(key, image);
            // The 118 bytes are 14 of file header, 40 of info header and 16 palette entries of 4.
            // A row needs 24.5 bytes and is padded to a multiple of 4, so a file has 118 + 28 * 46
            // = 1406 bytes. ASSERT stops here on a short file, before the fixed offsets below are
            // read.
            ASSERT_EQ(b.size(), 118u + 28u * kHeight);  // 49 pixels of 4 bits pad to 28 bytes a row
            EXPECT_EQ(b[0], 'B');
            EXPECT_EQ(b[1], 'M');
            EXPECT_EQ(U32(b, 14), 40u);
            EXPECT_EQ(U32(b, 18), std::uint32_t(kWidth));
            EXPECT_EQ(U32(b, 22), std::uint32_t(kHeight));  // positive: rows stored bottom-up
            EXPECT_EQ(b[28], 4);                            // bits per pixel
            EXPECT_EQ(U32(b, 30), 0u);                      // uncompressed
            for (std::size_t i = 0; i < 16; ++i) {
                // A palette entry is stored as blue, green, red and a spare byte, while Color
                // takes red first.
                const Color entry(b[54 + 4 * i + 2], b[54 + 4 * i + 1], b[54 + 4 * i]);
                EXPECT_EQ(entry, standard[i]) << "palette entry " << i;
            }
            const Bitmap face = DecodeFace(key, image);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Color c = face.GetPixel(x, y);
                    ASSERT_TRUE(c == kBlack || c == kDarkGrey || c == kLightGrey || c == kWhite) << x << "," << y;
                }
        }
}

TEST(KeyFaceFiles, RaisedKeyHasAWhiteBorderBlackCornersAndATwoPixelBevel) {
    for (int key = 0; key <= 8; ++key) {
        SCOPED_TRACE(FaceName(key, 'U'));
        const Bitmap face = DecodeFace(key, 'U');
        const int right = kWidth - 1;
        const int bottom = kHeight - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
            EXPECT_EQ(face.GetPixel(x, y), kBlack) << "corner " << x << "," << y;
        // Starts at 1 and ends before the last column, because the corners are black.
        for (int x = 1; x < right; ++x) {
            EXPECT_EQ(face.GetPixel(x, 0), kWhite) << "top border x=" << x;
            EXPECT_EQ(face.GetPixel(x, bottom), kWhite) << "bottom border x=" << x;
        }
        for (int y = 1; y < bottom; ++y) {
            EXPECT_EQ(face.GetPixel(0, y), kWhite) << "left border y=" << y;
            EXPECT_EQ(face.GetPixel(right, y), kWhite) << "right border y=" << y;
        }
        for (int inset = 1; inset <= 2; ++inset) {
            // White runs from the inset up to, but not including, the right dark line. The dark
            // bottom line is tested one pixel further on: for inset 1, white covers x = 1 to 46
            // and dark grey x = 2 to 47. The dark pixel at x = 1 is left to the corner checks
            // below.
            for (int x = inset; x < right - inset; ++x) {
                EXPECT_EQ(face.GetPixel(x, inset), kWhite) << "top bevel x=" << x;
                EXPECT_EQ(face.GetPixel(x + 1, bottom - inset), kDarkGrey) << "bottom bevel x=" << x + 1;
            }
            for (int y = inset; y < bottom - inset; ++y) {
                EXPECT_EQ(face.GetPixel(inset, y), kWhite) << "left bevel y=" << y;
                EXPECT_EQ(face.GetPixel(right - inset, y + 1), kDarkGrey) << "right bevel y=" << y + 1;
            }
        }
        // The diagonal steps where white meets dark grey.
        EXPECT_EQ(face.GetPixel(right - 2, 1), kWhite);
        // Here right is 48 and bottom is 45. Ring 1 turns dark at (47, 1) and ring 2 at (46, 2),
        // which makes the step; the bottom left mirrors it at (1, 44) and (2, 43).
        EXPECT_EQ(face.GetPixel(right - 1, 1), kDarkGrey);
        EXPECT_EQ(face.GetPixel(right - 2, 2), kDarkGrey);
        EXPECT_EQ(face.GetPixel(1, bottom - 2), kWhite);
        EXPECT_EQ(face.GetPixel(1, bottom - 1), kDarkGrey);
        EXPECT_EQ(face.GetPixel(2, bottom - 2), kDarkGrey);
        // The first pixel inside both rings already has the plain face colour.
        EXPECT_EQ(face.GetPixel(3, 3), kLightGrey);
    }
}

TEST(KeyFaceFiles, FocusedAndDisabledImagesAreTheNormalOne) {
    for (int key = 0; key <= 8; ++key) {
        const Bitmap normal = DecodeFace(key, 'U');
        EXPECT_TRUE(SamePicture(DecodeFace(key, 'F'), normal)) << FaceName(key, 'F');
        EXPECT_TRUE(SamePicture(DecodeFace(key, 'X'), normal)) << FaceName(key, 'X');
    }
}

TEST(KeyFaceFiles, PressedKeyHasOnlyAWhiteLineAroundAndItsLegendOneDownRight) {
    // Starts at 1 because the blank key has no pressed look of its own.
    for (int key = 1; key <= 8; ++key) {
        SCOPED_TRACE(FaceName(key, 'D'));
        const Bitmap pressed = DecodeFace(key, 'D');
        const Bitmap raised = DecodeFace(key, 'U');
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool border = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
                const Color c = pressed.GetPixel(x, y);
                if (border) {
                    ASSERT_EQ(c, kWhite) << "border " << x << "," << y;
                } else {
                    ASSERT_NE(c, kDarkGrey) << "no dark edge " << x << "," << y;
                    // Each inner pixel must match the raised key's pixel one up and to the left.
                    // Without x > 1 and y > 1, the raised key's black corner at (0, 0) would be
                    // expected as ink at (1, 1).
                    const bool raisedInk = raised.GetPixel(x - 1, y - 1) == kBlack && x > 1 && y > 1;
                    ASSERT_EQ(c, raisedInk ? kBlack : kLightGrey) << "legend shifted " << x << "," << y;
                }
            }
    }
}

TEST(KeyFaceFiles, LegendStandsInTheGivenRowsAndColumns) {
    for (int key = 1; key <= 8; ++key) {
        SCOPED_TRACE(FaceName(key, 'U'));
        const Bitmap face = DecodeFace(key, 'U');
        // Taken over the whole face, so that ink outside the two legend bands is found as well.
        const InkBox all = BlackWithin(face, 0, kHeight);
        // Glyphs are 14 rows high and the end row is exclusive: letters fill rows 8 to 21, the
        // digit rows 26 to 39.
        const InkBox letters = BlackWithin(face, 8, 22);
        const InkBox digit = BlackWithin(face, 26, 40);
        EXPECT_EQ(all.top, 8);
        EXPECT_EQ(all.bottom, 39);
        EXPECT_EQ(BlackWithin(face, 22, 26).right, -1) << "ink between the lines";
        EXPECT_EQ(letters.top, 8);
        EXPECT_EQ(letters.bottom, 21);
        EXPECT_TRUE(letters.left == 10 || letters.left == 11) << letters.left;
        // Three letters of 8 pixels at a pitch of 10 span 2 * 10 + 8 = 28; the tolerance allows
        // for outer letters narrower than their cell.
        EXPECT_NEAR(letters.right - letters.left + 1, 28, 2);
        EXPECT_EQ(digit.top, 26);
        EXPECT_EQ(digit.bottom, 39);
        EXPECT_TRUE(digit.left == 20 || digit.left == 21) << digit.left;
        EXPECT_EQ(digit.right - digit.left + 1, 8);
        // Strokes are two pixels wide: no ink run across a row is a single pixel.
        for (int y = 8; y < 40; ++y)
            for (int x = 1; x < kWidth - 1; ++x) {
                if (face.GetPixel(x, y) != kBlack) continue;
                ASSERT_TRUE(face.GetPixel(x - 1, y) == kBlack || face.GetPixel(x + 1, y) == kBlack) << x << "," << y;
            }
    }
}

TEST(KeyFaceFiles, EveryKeyShowsItsOwnLegend) {
    // Starting b after a compares each of the 28 pairs once.
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b)
            EXPECT_FALSE(SamePicture(DecodeFace(a, 'U'), DecodeFace(b, 'U'))) << a << " and " << b;
}

TEST(KeyFaceFiles, BlankKeyIsOneRaisedPictureWithoutLegendForAllFourImages) {
    const Bitmap normal = DecodeFace(0, 'U');
    EXPECT_TRUE(SamePicture(DecodeFace(0, 'D'), normal));
    EXPECT_TRUE(SamePicture(DecodeFace(0, 'F'), normal));
    EXPECT_TRUE(SamePicture(DecodeFace(0, 'X'), normal));
    EXPECT_EQ(BlackWithin(normal, 0, kHeight).right, -1) << "the blank key has a legend";
    EXPECT_TRUE(SamePicture(normal, [] {
        // A key with a legend is the blank key plus black ink inside.
        Bitmap withoutInk = DecodeFace(1, 'U');
        // Only the inside is cleared, so the black corners stay, as the blank key has them too.
        for (int y = 1; y < kHeight - 1; ++y)
            for (int x = 1; x < kWidth - 1; ++x)
                if (withoutInk.GetPixel(x, y) == kBlack) withoutInk.SetPixel(x, y, kLightGrey);
        return withoutInk;
    }()));
}

// All 36 images on one sheet, a row per key, enlarged twice, for a person to look at.
TEST(KeyFaceFiles, SheetOfAllFacesIsSavedAsPng) {
    constexpr int kScale = 2;
    constexpr int kGap = 6;
    // Each face takes (49 + 6) * 2 = 110 by (46 + 6) * 2 = 104 pixels with its gap, so the sheet
    // is 440 by 936.
    winlite::paint::Canvas sheet(4 * (kWidth + kGap) * kScale, 9 * (kHeight + kGap) * kScale, kLightGrey);
    for (int key = 0; key <= 8; ++key)
        for (int column = 0; column < 4; ++column) {
            const Bitmap face = DecodeFace(key, "UDFX"[column]);
            // Each face pixel becomes a 2 by 2 square; the pressed image of key 1 starts at (110,
            // 104).
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    sheet.FillRect(
                        winlite::paint::Rect::FromSize(((kWidth + kGap) * column + x) * kScale,
                                                       ((kHeight + kGap) * key + y) * kScale, kScale, kScale),
                        face.GetPixel(x, y));
        }
    EXPECT_TRUE(winlite::paint::SavePng(sheet, KEYFACE_SHEET_PNG));
}

}  // namespace
