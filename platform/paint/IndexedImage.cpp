/*
 * Encodes 16-colour images as complete BMP and ICO files in memory. Both encoders work out the
 * sizes first, because the headers state them ahead of the data, and then append each part to one
 * byte vector. They share the info header, the palette and the colour rows; the icon adds a
 * directory in front and a one-bit mask behind. The order of the appends is the file layout, so it
 * must not change.
 */
#include "paint/IndexedImage.h"

#include <cstddef>

namespace winlite::paint {

namespace {

// Low byte first whatever the host's byte order, as both formats require: 0x1234 becomes 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Rows are padded to a multiple of four bytes: 17 pixels of 4 bits are 68 bits, which take three
// 32-bit words, or 12 bytes.
std::uint32_t Stride(int width, int bitsPerPixel) {
    return ((std::uint32_t(width) * std::uint32_t(bitsPerPixel) + 31) / 32) * 4;
}

// BITMAPINFOHEADER and the 16-entry palette.
void PutInfoHeaderAndPalette(std::vector<std::uint8_t>& out, int width, int storedHeight, std::uint32_t imageSize) {
    PutU32(out, 40);
    PutU32(out, std::uint32_t(width));
    // A positive height declares the rows bottom-up, which is why both row writers count y
    // downwards.
    PutU32(out, std::uint32_t(storedHeight));
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, 0);  // uncompressed
    PutU32(out, imageSize);
    PutU32(out, 0);  // resolution unknown
    PutU32(out, 0);
    PutU32(out, 16);  // colours used
    PutU32(out, 0);   // all important
    for (const Color& c : StandardPalette16()) {
        // The file wants blue, green, red and an unused byte.
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
}

void PutColourRows(std::vector<std::uint8_t>& out, const IndexedImage& image) {
    const std::uint32_t stride = Stride(image.width, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        // Starts from zero because pixels are ORed in and the padding should stay zero.
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t index = image.At(x, y);
            // Without this the index 0xFF would be masked to 15, white. An icon's colour bits are
            // XORed onto the screen where the mask is set, so only black leaves the background
            // unchanged.
            if (index == IndexedImage::kTransparentIndex) index = vga::Black;
            // The left pixel of a pair goes in the high half of the byte: indices 9 and 12 give
            // 0x9C.
            row[std::size_t(x / 2)] |= static_cast<std::uint8_t>((index & 0x0F) << (x % 2 == 0 ? 4 : 0));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

// A set bit means transparent, leftmost pixel in the highest bit: x = 10 sets 0x20 in byte 1. The
// rows have their own padding, so a 16-pixel row takes 4 bytes though 2 hold its bits.
void PutMaskRows(std::vector<std::uint8_t>& out, const IndexedImage& image) {
    const std::uint32_t stride = Stride(image.width, 1);
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) == IndexedImage::kTransparentIndex)
                row[std::size_t(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

const std::array<Color, 16>& StandardPalette16() {
    // The order must match vga::Index, since a pixel's value is its position in this table.
    static constexpr std::array<Color, 16> palette{
        Color(0, 0, 0),       Color(128, 0, 0),   Color(0, 128, 0),   Color(128, 128, 0),
        Color(0, 0, 128),     Color(128, 0, 128), Color(0, 128, 128), Color(192, 192, 192),
        Color(128, 128, 128), Color(255, 0, 0),   Color(0, 255, 0),   Color(255, 255, 0),
        Color(0, 0, 255),     Color(255, 0, 255), Color(0, 255, 255), Color(255, 255, 255)};
    return palette;
}

std::vector<std::uint8_t> EncodeBmp4(const IndexedImage& image) {
    const std::uint32_t imageSize = Stride(image.width, 4) * std::uint32_t(image.height);
    // File header, info header and palette make 118 bytes. A 16 x 16 image adds 16 rows of 8
    // bytes, 246 in all.
    const std::uint32_t bitsOffset = 14 + 40 + 16 * 4;
    std::vector<std::uint8_t> out;
    out.reserve(bitsOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, bitsOffset + imageSize);
    PutU32(out, 0);
    PutU32(out, bitsOffset);
    PutInfoHeaderAndPalette(out, image.width, image.height, imageSize);
    PutColourRows(out, image);
    return out;
}

std::vector<std::uint8_t> EncodeIco4(const IndexedImage& image) {
    const std::uint32_t colourSize = Stride(image.width, 4) * std::uint32_t(image.height);
    const std::uint32_t maskSize = Stride(image.width, 1) * std::uint32_t(image.height);
    // Leaves out the directory: a 32 x 32 icon counts 40 + 64 + 512 + 128 = 744 bytes.
    const std::uint32_t resourceSize = 40 + 16 * 4 + colourSize + maskSize;
    std::vector<std::uint8_t> out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // icon
    PutU16(out, 1);  // one image
    // The field is a single byte, and the format writes 256 as 0.
    out.push_back(static_cast<std::uint8_t>(image.width >= 256 ? 0 : image.width));
    out.push_back(static_cast<std::uint8_t>(image.height >= 256 ? 0 : image.height));
    out.push_back(16);  // colours
    out.push_back(0);
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, resourceSize);
    // The image follows the 6-byte directory header and its single 16-byte entry.
    PutU32(out, 6 + 16);
    // Inside an icon the header's height counts the colour rows and the mask rows.
    PutInfoHeaderAndPalette(out, image.width, image.height * 2, colourSize + maskSize);
    PutColourRows(out, image);
    PutMaskRows(out, image);
    return out;
}

}  // namespace winlite::paint
