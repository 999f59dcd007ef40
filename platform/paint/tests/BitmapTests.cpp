/*
 * Checks the BMP and ICO decoders from two sides. Files assembled byte by byte pin down the format
 * itself: row order, padding, palette and bit order. Files made by the project's own encoders from
 * an indexed image are then read back and compared with what was drawn. Damaged input is covered
 * by changing one thing in a good file, and by cutting and altering encoded files at every
 * position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PixelHelpers.h"
#include "paint/Bitmap.h"
#include "paint/IndexedImage.h"

namespace winlite::paint {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

// BMP numbers are little-endian, so the low byte goes first: 0x1234 becomes 0x34, 0x12.
void Put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A BMP file written by hand: header, palette of (b, g, r) triples, then the rows as given
// (already padded, in file order).
Bytes MakeBmp(int width, int height, int bits, const std::vector<Color>& palette, const Bytes& rows) {
    Bytes b{'B', 'M'};
    // The pixels begin after the 14-byte file header, the 40-byte info header and four bytes a
    // colour: at 66 for three colours.
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size()) * 4;
    Put32(b, offset + std::uint32_t(rows.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, unsigned(bits));
    for (int i = 0; i < 4; ++i) Put32(b, 0);  // compression, image size, resolution
    Put32(b, std::uint32_t(palette.size()));  // colours used
    Put32(b, 0);
    for (const Color& c : palette) {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        b.push_back(0);
    }
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

const Color kRed(255, 0, 0);
const Color kBlue(0, 0, 255);

TEST(PaintBitmap, FourBitImageIsReadBottomUpWithItsPalette) {
    // 3 x 2: the last row in the file is the top row. Rows pad to 4 bytes.
    const Bytes rows{0x12, 0x00, 0, 0,   // bottom: indices 1 2 0
                     0x21, 0x10, 0, 0};  // top:    indices 2 1 1
    // The high half of a byte is the left pixel: 0x12 0x00 gives 1, 2, 0 and an unused half. File
    // index 2 at the top left must therefore come out blue.
    const auto bitmap = Bitmap::FromBmp(MakeBmp(3, 2, 4, {kBlack, kRed, kBlue}, rows));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->Width(), 3);
    ASSERT_EQ(bitmap->Height(), 2);
    EXPECT_EQ(bitmap->GetPixel(0, 0), kBlue);
    EXPECT_EQ(bitmap->GetPixel(1, 0), kRed);
    EXPECT_EQ(bitmap->GetPixel(2, 0), kRed);
    EXPECT_EQ(bitmap->GetPixel(0, 1), kRed);
    EXPECT_EQ(bitmap->GetPixel(1, 1), kBlue);
    EXPECT_EQ(bitmap->GetPixel(2, 1), kBlack);
}

TEST(PaintBitmap, OneEightAndTwentyFourBitImagesDecode) {
    // Nine pixels need a second byte, whose top bit is pixel 8; two more bytes pad the row to
    // four.
    const auto one = Bitmap::FromBmp(MakeBmp(9, 1, 1, {kBlack, kWhite}, {0b1000'0000, 0b1000'0000, 0, 0}));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetPixel(0, 0), kWhite);
    EXPECT_EQ(one->GetPixel(1, 0), kBlack);
    EXPECT_EQ(one->GetPixel(8, 0), kWhite);

    const auto eight = Bitmap::FromBmp(MakeBmp(2, 1, 8, {kBlack, kRed, kBlue}, {2, 1, 0, 0}));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->GetPixel(0, 0), kBlue);
    EXPECT_EQ(eight->GetPixel(1, 0), kRed);

    const auto rgb = Bitmap::FromBmp(MakeBmp(1, 1, 24, {}, {10, 20, 30, 0}));  // stored b, g, r
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->GetPixel(0, 0), Color(30, 20, 10));
}

TEST(PaintBitmap, DamagedOrUnsupportedFilesAreRefused) {
    // The unchanged file has to decode, so that a refusal below comes from the one thing altered
    // there.
    const Bytes good = MakeBmp(3, 2, 4, {kBlack}, Bytes(8, 0));
    EXPECT_TRUE(Bitmap::FromBmp(good));
    EXPECT_FALSE(Bitmap::FromBmp(Bytes(good.begin(), good.end() - 1))) << "rows cut short";
    EXPECT_FALSE(Bitmap::FromBmp(Bytes(good.begin(), good.begin() + 20))) << "header cut short";
    Bytes compressed = good;
    // The compression field starts 16 bytes into the info header, which itself starts at byte 14.
    compressed[14 + 16] = 2;  // a run-length compression
    EXPECT_FALSE(Bitmap::FromBmp(compressed));
    Bytes huge = good;
    // This is the highest byte of the little-endian width, so 3 becomes 0x7F000003.
    huge[14 + 4 + 3] = 0x7F;  // width beyond any real image
    EXPECT_FALSE(Bitmap::FromBmp(huge));
    EXPECT_FALSE(Bitmap::FromBmp(Bytes{}));
}

TEST(PaintBitmap, GeneratedFourBitFileReadsBackAsDrawn) {
    IndexedImage image(49, 46, vga::LightGrey);
    // The first and the last pixel are marked, so a flipped or shifted image cannot pass.
    image.Set(0, 0, vga::White);
    image.Set(48, 45, vga::Black);
    image.Set(20, 30, vga::DarkGrey);
    const Bytes file = EncodeBmp4(image);
    // The 118 bytes are 54 of headers and 16 palette entries of 4 bytes.
    EXPECT_EQ(file.size(), 118u + 28u * 46u);  // 49 pixels fill 25 bytes, padded to 28
    const auto bitmap = Bitmap::FromBmp(file);
    ASSERT_TRUE(bitmap);
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 49; ++x)
            ASSERT_EQ(bitmap->GetPixel(x, y), StandardPalette16()[image.At(x, y)]) << x << "," << y;
}

TEST(PaintBitmap, EveryCutOrFlippedByteOfAFileIsReadSafely) {
    IndexedImage image(9, 5, vga::White);
    image.Set(2, 3, IndexedImage::kTransparentIndex);
    // Both decoders get both kinds of file. Their results are dropped, since a file with one
    // altered byte may still be readable.
    for (const Bytes& file : {EncodeBmp4(image), EncodeIco4(image)}) {
        for (std::size_t size = 0; size < file.size(); ++size) {
            // The cut is a vector of its own, so a read past its end leaves the buffer instead of
            // finding the rest of the file.
            const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(size));
            (void)Bitmap::FromBmp(cut);
            (void)Bitmap::FromIco(cut);
        }
        for (std::size_t at = 0; at < file.size(); ++at) {
            Bytes flipped = file;
            // XOR with a value other than zero is sure to change the byte; this one turns four of
            // its bits.
            flipped[at] ^= 0xA5;
            (void)Bitmap::FromBmp(flipped);
            (void)Bitmap::FromIco(flipped);
        }
    }
    SUCCEED() << "no read outside the input (checked under the sanitizers)";
}

TEST(PaintIcon, MaskedPixelsAreTransparentAndTheOthersKeepTheirColour) {
    IndexedImage image(32, 32, IndexedImage::kTransparentIndex);
    image.Set(5, 6, vga::White);
    image.Set(31, 31, vga::Black);
    image.Set(0, 31, vga::DarkGrey);
    const auto icon = Bitmap::FromIco(EncodeIco4(image));
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->Width(), 32);
    ASSERT_EQ(icon->Height(), 32);
    EXPECT_EQ(icon->GetPixel(5, 6), Color(255, 255, 255));
    // Drawn black must stay apart from the transparent background.
    EXPECT_EQ(icon->GetPixel(31, 31), Color(0, 0, 0));
    EXPECT_EQ(icon->GetPixel(0, 31), Color(128, 128, 128));
    EXPECT_TRUE(icon->GetPixel(0, 0).IsTransparent());
    // The mirror of the white pixel at 5,6: mixing up x and y would show here.
    EXPECT_TRUE(icon->GetPixel(6, 5).IsTransparent());
}

}  // namespace
}  // namespace winlite::paint
