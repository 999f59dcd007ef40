/*
 * Checks the finished icon files rather than the code that draws them: the paths come in as
 * macros, and the bytes are read back from disk. Some checks look at the raw header bytes; the
 * others decode the file to a bitmap and compare corner pixels, colour counts and a few telling
 * spots. The counts are loose bounds, so small changes to a drawing pass while a missing part does
 * not. The last test saves an enlarged sheet of two of the icons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "paint/Bitmap.h"
#include "paint/Canvas.h"
#include "paint/Png.h"

namespace {

using winlite::paint::Bitmap;
using winlite::paint::Color;
using Bytes = std::vector<std::uint8_t>;

const Color kBlack(0, 0, 0);
const Color kWhite(255, 255, 255);
const Color kLightGrey(192, 192, 192);

// A file that cannot be opened gives an empty vector, which the header tests catch with their size
// check before they index into it.
Bytes ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bitmap DecodeIcon(const char* path) {
    const auto icon = Bitmap::FromIco(ReadFile(path));
    EXPECT_TRUE(icon) << path;
    // The expectation above does not end the test, so a failed decode yields a plain 32 by 32
    // bitmap that the caller can go on measuring.
    return icon.value_or(Bitmap(32, 32));
}

// Counts the groups of black pixels (four-connected) that only white surrounds: the keys.
int CountKeysOnWhite(const Bitmap& icon) {
    // One flag per pixel, row by row: (15, 20) is at 20 * 32 + 15 = 655.
    std::vector<int> seen(32 * 32, 0);
    int keys = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Only a black pixel that no earlier group has claimed starts a new fill, so a key of
            // 3 by 2 pixels counts once, not six times.
            if (seen[std::size_t(y * 32 + x)] || icon.GetPixel(x, y) != kBlack) continue;
            bool onWhite = true;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[std::size_t(y * 32 + x)] = 1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
                    const Color c = icon.GetPixel(nx, ny);
                    if (c == kBlack) {
                        if (!seen[std::size_t(ny * 32 + nx)]) {
                            // Marked when pushed, not when popped, so that a pixel with several
                            // black neighbours goes on the stack once.
                            seen[std::size_t(ny * 32 + nx)] = 1;
                            stack.emplace_back(nx, ny);
                        }
                    } else if (c != kWhite) {
                        // The fill carries on after this, so that the rest of the group is marked
                        // too and cannot be taken for a group of its own later.
                        onWhite = false;
                    }
                }
            }
            if (onWhite) ++keys;
        }
    return keys;
}

TEST(IconFiles, GameIconIsOneSixteenColourImageOf32By32) {
    const Bytes b = ReadFile(DIALWD_ICON);
    // An icon file starts with a 6-byte header and a 16-byte entry for each image, so 22 bytes
    // cover all the fields read below. Two-byte fields have their low byte first.
    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(b[4] | (b[5] << 8), 1) << "one image";
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 16) << "colours";
    EXPECT_EQ(b[12] | (b[13] << 8), 4) << "bits per pixel";
}

TEST(IconFiles, GameIconIsAGreyAndWhitePhoneWithTwelveDarkKeysOnClearGround) {
    const Bitmap icon = DecodeIcon(DIALWD_ICON);
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {15, 0}})
        EXPECT_TRUE(icon.GetPixel(x, y).IsTransparent()) << x << "," << y;
    // (15, 20) lies on the keypad plate, in the white gap between two rows of keys.
    EXPECT_FALSE(icon.GetPixel(15, 20).IsTransparent());
    int white = 0;
    int grey = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            white += icon.GetPixel(x, y) == kWhite;
            grey += icon.GetPixel(x, y) == kLightGrey;
        }
    EXPECT_GT(white, 60);
    EXPECT_GT(grey, 60);
    EXPECT_EQ(CountKeysOnWhite(icon), 12);
}

TEST(IconFiles, SetupIconIsAGreyDisketteWithAWhiteLabelAndADarkerShutterBelow) {
    const Bitmap icon = DecodeIcon(SETUP_ICON);
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(icon.GetPixel(x, y).IsTransparent()) << x << "," << y;
    const Color kDarkGrey(128, 128, 128);
    // Count the colours of the upper and the lower half of the disk's middle columns.
    int upperWhite = 0, lowerWhite = 0, lowerDark = 0, grey = 0;
    for (int y = 2; y < 30; ++y)
        for (int x = 4; x < 28; ++x) {
            const Color c = icon.GetPixel(x, y);
            (y < 17 ? upperWhite : lowerWhite) += c == kWhite;
            // Starting at row 18 keeps the label's dark grey lines of writing, at rows 6, 9 and
            // 12, out of the shutter's count.
            lowerDark += y >= 18 && c == kDarkGrey;
            grey += c == kLightGrey;
        }
    // The label alone gives 20 * 14 = 280 pixels less three lines of 16, so 232 white ones.
    EXPECT_GT(upperWhite, 150) << "the label";
    EXPECT_LT(lowerWhite, 20);
    EXPECT_GT(lowerDark, 80) << "the shutter";
    EXPECT_GT(grey, 100) << "the disk";
    EXPECT_EQ(icon.GetPixel(15, 30), kBlack) << "the shutter reaches the bottom edge";
    EXPECT_EQ(icon.GetPixel(15, 29), kDarkGrey);
}

TEST(IconFiles, QuestionIconIsAWhiteQuestionMarkOnAGreenDisc) {
    const Bytes b = ReadFile(SETUP_QUESTION_ICON);
    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(b[8], 16) << "colours";
    const Bitmap icon = DecodeIcon(SETUP_QUESTION_ICON);
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(icon.GetPixel(x, y).IsTransparent()) << x << "," << y;
    const Color kGreen(0, 128, 0);
    int white = 0;
    int green = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            white += icon.GetPixel(x, y) == kWhite;
            green += icon.GetPixel(x, y) == kGreen;
        }
    EXPECT_GT(green, 350) << "the disc";
    EXPECT_GT(white, 60) << "the mark";
    // The mark's dot stands apart from its stem, with green between them.
    EXPECT_EQ(icon.GetPixel(15, 24), kWhite);
    EXPECT_EQ(icon.GetPixel(15, 18), kWhite);
    // The stem ends at row 20, its shadow darkens row 21 and the dot starts at row 23, so row 22
    // is the one green row between them.
    EXPECT_EQ(icon.GetPixel(15, 22), kGreen);
    // Beside the mark, left and right, the disc shows.
    EXPECT_EQ(icon.GetPixel(6, 20), kGreen);
    EXPECT_EQ(icon.GetPixel(25, 20), kGreen);
}

// Both icons enlarged four times on the dialog grey, for a person to look at.
TEST(IconFiles, SheetOfTheIconsIsSavedAsPng) {
    constexpr int kScale = 4;
    // Two cells of 40 by 40 icon pixels, so 320 by 160 on the sheet. Each icon has a margin of 4
    // in its cell; the second starts at 44, which is sheet column 176.
    winlite::paint::Canvas sheet(2 * 40 * kScale, 40 * kScale, kLightGrey);
    int left = 4;
    for (const char* path : {DIALWD_ICON, SETUP_ICON}) {
        const Bitmap icon = DecodeIcon(path);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (!icon.GetPixel(x, y).IsTransparent())
                    sheet.FillRect(
                        winlite::paint::Rect::FromSize((left + x) * kScale, (4 + y) * kScale, kScale, kScale),
                        icon.GetPixel(x, y));
        left += 40;
    }
    // Only the saving is checked here.
    EXPECT_TRUE(winlite::paint::SavePng(sheet, ICON_SHEET_PNG));
}

}  // namespace
