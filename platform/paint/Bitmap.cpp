/*
 * Decodes BMP and ICO bytes into rows of colours. Both entry points find where a bitmap header
 * starts, have ReadDibHeader check it against the span, and hand the resulting Dib to DecodeRows.
 * The row and pixel code has no range checks of its own, so it must only be given a Dib that
 * ReadDibHeader accepted. FromIco does this for the directory entries in turn and clears masked
 * pixels in a candidate that beats the earlier ones.
 */
#include "paint/Bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace winlite::paint {

namespace {

// At this limit a 32-bit image takes 65536 * 16384 bytes, 1 GiB, so the size products still fit a
// 32-bit size_t.
constexpr int kMaxSide = 16384;

// Unchecked: the caller makes sure that `at + 3` lies inside the span. The lowest byte comes
// first, whatever the host's byte order.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Keeps the bits, so 0xFFFFFFF6 reads as -10; a top-down height arrives this way.
std::int32_t ReadI32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(ReadU32(b, at));
}

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 is 3
// words, so 12 bytes.
std::size_t RowStride(int width, int bitsPerPixel) {
    return ((std::size_t(width) * std::size_t(bitsPerPixel) + 31) / 32) * 4;
}

// The device-independent bitmap that follows a file header or sits in an icon.
struct Dib {
    int width = 0;
    int height = 0;  // rows of the colour image
    bool topDown = false;
    int bitsPerPixel = 0;
    std::vector<Color> palette;
    std::size_t bitsOffset = 0;  // where the colour rows start in the span
};

// Reads the header and palette at `at`; `bitsOffset` is where the rows start when the file
// header says so, else the rows follow the palette. `heightDivisor` is 2 inside icons, whose
// header counts the mask rows too.
std::optional<Dib> ReadDibHeader(std::span<const std::uint8_t> bytes, std::size_t at,
                                 std::optional<std::size_t> bitsOffset, int heightDivisor) {
    if (at + 4 > bytes.size()) return std::nullopt;
    const std::uint32_t headerSize = ReadU32(bytes, at);
    Dib dib;
    std::size_t paletteEntrySize = 4;
    std::uint32_t colorsUsed = 0;
    // 64 bits wide, so negating the lowest 32-bit height cannot overflow.
    std::int64_t height = 0;
    // The short header has unsigned 16-bit sizes, so it cannot ask for top-down rows, and its
    // palette entries have no fourth byte.
    if (headerSize == 12) {
        if (at + 12 > bytes.size()) return std::nullopt;
        dib.width = ReadU16(bytes, at + 4);
        height = ReadU16(bytes, at + 6);
        dib.bitsPerPixel = ReadU16(bytes, at + 10);
        paletteEntrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 256) {
        // Longer headers keep the fields read here at the same offsets; what follows them is
        // skipped, and the palette is looked for after the full header size.
        if (at + headerSize > bytes.size()) return std::nullopt;
        dib.width = ReadI32(bytes, at + 4);
        height = ReadI32(bytes, at + 8);
        dib.bitsPerPixel = ReadU16(bytes, at + 14);
        const std::uint32_t compression = ReadU32(bytes, at + 16);
        if (compression != 0) return std::nullopt;
        colorsUsed = ReadU32(bytes, at + 32);
    } else {
        return std::nullopt;
    }
    if (height < 0) {
        dib.topDown = true;
        height = -height;
    }
    // The sign goes before the division and the range check comes after it: in an icon, 64 gives
    // 32 colour rows, while 1 gives 0 and is refused.
    height /= heightDivisor;
    if (dib.width <= 0 || height <= 0 || dib.width > kMaxSide || height > kMaxSide) return std::nullopt;
    dib.height = static_cast<int>(height);
    const int bpp = dib.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;

    std::size_t paletteSize = 0;
    if (bpp <= 8) {
        const std::size_t full = std::size_t{1} << bpp;
        // Zero stands for a full table and larger counts are cut to it: at 4 bits per pixel both 0
        // and 300 give 16 entries.
        paletteSize = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
    }
    const std::size_t paletteAt = at + headerSize;
    if (paletteAt + paletteSize * paletteEntrySize > bytes.size()) return std::nullopt;
    for (std::size_t i = 0; i < paletteSize; ++i) {
        const std::size_t e = paletteAt + i * paletteEntrySize;
        // Entries are stored blue, green, red; the fourth byte, where there is one, is not read.
        dib.palette.emplace_back(bytes[e + 2], bytes[e + 1], bytes[e]);
    }
    // Filling a short palette with black makes every index that a pixel can hold valid, which
    // PixelOf depends on.
    dib.palette.resize(bpp <= 8 ? std::size_t{1} << bpp : 0, Color(0, 0, 0));
    dib.bitsOffset = bitsOffset.value_or(paletteAt + paletteSize * paletteEntrySize);
    // The offset is tested first, so the subtraction after it cannot wrap round.
    if (dib.bitsOffset > bytes.size() ||
        RowStride(dib.width, bpp) * std::size_t(dib.height) > bytes.size() - dib.bitsOffset)
        return std::nullopt;
    return dib;
}

// `row` must hold at least `x + 1` pixels. Below 8 bits the leftmost pixel sits in the highest
// bits: at 4 bits, byte 0x3A gives index 3 and then 10.
Color PixelOf(const Dib& dib, const std::uint8_t* row, int x) {
    switch (dib.bitsPerPixel) {
        case 1:
            return dib.palette[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4:
            return dib.palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
        case 8:
            return dib.palette[row[x]];
        case 24:
            return Color(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        default:
            // The fourth byte is ignored, so 32-bit pixels come out opaque.
            return Color(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
}

// Of 10 bottom-up rows, stored row 0 is image row 9. Colour rows and icon mask rows both go
// through here, so they stay aligned.
int ImageRow(const Dib& dib, int storedRow) { return dib.topDown ? storedRow : dib.height - 1 - storedRow; }

Bitmap DecodeRows(std::span<const std::uint8_t> bytes, const Dib& dib) {
    Bitmap bitmap(dib.width, dib.height);
    const std::size_t stride = RowStride(dib.width, dib.bitsPerPixel);
    for (int stored = 0; stored < dib.height; ++stored) {
        const std::uint8_t* row = bytes.data() + dib.bitsOffset + std::size_t(stored) * stride;
        const int y = ImageRow(dib, stored);
        for (int x = 0; x < dib.width; ++x) bitmap.SetPixel(x, y, PixelOf(dib, row, x));
    }
    return bitmap;
}

}  // namespace

// The pixel count is taken from the clamped members, so m_width and m_height must stay declared
// before m_pixels. A negative side gives an empty bitmap.
Bitmap::Bitmap(int width, int height, Color fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(std::size_t(m_width) * std::size_t(m_height), fill) {}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color(0, 0, 0, 0);
    return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

void Bitmap::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = color;
}

// Unlike GetPixel this does not check `y`, which must be from 0 to height - 1. The span refers to
// this bitmap's own pixels and is valid only as long as they are.
std::span<const Color> Bitmap::Row(int y) const {
    return std::span<const Color>(m_pixels).subspan(std::size_t(y) * std::size_t(m_width), std::size_t(m_width));
}

std::optional<Bitmap> Bitmap::FromBmp(std::span<const std::uint8_t> bytes) {
    std::size_t headerAt = 0;
    std::optional<std::size_t> bitsOffset;
    // Without the 'BM' mark the bytes are taken to begin with the bitmap header itself.
    if (bytes.size() >= 14 && bytes[0] == 'B' && bytes[1] == 'M') {
        headerAt = 14;
        bitsOffset = ReadU32(bytes, 10);
    }
    const auto dib = ReadDibHeader(bytes, headerAt, bitsOffset, 1);
    if (!dib) return std::nullopt;
    return DecodeRows(bytes, *dib);
}

std::optional<Bitmap> Bitmap::FromIco(std::span<const std::uint8_t> bytes, int preferredSize) {
    if (bytes.size() < 6 || ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 1) return std::nullopt;
    const std::size_t count = ReadU16(bytes, 4);
    // Each directory entry takes 16 bytes after the first 6, so 2 entries need 38 bytes.
    if (count == 0 || 6 + count * 16 > bytes.size()) return std::nullopt;

    std::optional<Bitmap> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * 16;
        const std::size_t imageAt = ReadU32(bytes, entry + 12);
        const auto dib = ReadDibHeader(bytes, imageAt, std::nullopt, 2);
        // An unreadable entry is passed over, so one good image is enough for a result.
        if (!dib) continue;
        // Measured on the image's own header, not the directory entry. For a preferred 32, widths
        // 16, 48 and 30 give distances 16, 16 and 2: the second loses the tie to the first, and
        // the third wins.
        const int distance = std::abs(dib->width - preferredSize);
        if (distance >= bestDistance) continue;

        // The AND mask follows the colour rows: one bit per pixel, 1 where the icon is clear.
        const std::size_t maskAt =
            dib->bitsOffset + RowStride(dib->width, dib->bitsPerPixel) * std::size_t(dib->height);
        const std::size_t maskStride = RowStride(dib->width, 1);
        Bitmap image = DecodeRows(bytes, *dib);
        // When the mask is cut short the image is kept with all its pixels opaque.
        if (maskAt <= bytes.size() && maskStride * std::size_t(dib->height) <= bytes.size() - maskAt) {
            for (int stored = 0; stored < dib->height; ++stored) {
                const std::uint8_t* row = bytes.data() + maskAt + std::size_t(stored) * maskStride;
                const int y = ImageRow(*dib, stored);
                for (int x = 0; x < dib->width; ++x)
                    if ((row[x / 8] >> (7 - x % 8)) & 1) image.SetPixel(x, y, Color(0, 0, 0, 0));
            }
        }
        best = std::move(image);
        bestDistance = distance;
    }
    return best;
}

}  // namespace winlite::paint
