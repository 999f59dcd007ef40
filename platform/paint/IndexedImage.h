#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "paint/Color.h"

namespace winlite::paint {

// Indices of the standard 16-colour palette, in its usual order.
namespace vga {
enum Index : std::uint8_t {
    Black = 0,
    DarkRed,
    DarkGreen,
    DarkYellow,
    DarkBlue,
    DarkMagenta,
    DarkCyan,
    LightGrey,
    DarkGrey,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White
};
}  // namespace vga
[[nodiscard]] const std::array<Color, 16>& StandardPalette16();

// A 16-colour image for the generators that write resources: palette indices, top row
// first; kTransparentIndex marks a pixel that an icon's mask leaves out.
struct IndexedImage {
    static constexpr std::uint8_t kTransparentIndex = 0xFF;

    IndexedImage(int w, int h, std::uint8_t fill)
        : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}

    [[nodiscard]] std::uint8_t At(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    void Set(int x, int y, std::uint8_t index) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = index;
    }

    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

// A BMP file, 4 bits per pixel, uncompressed, bottom-up, with the standard palette
// (transparent pixels are written black).
[[nodiscard]] std::vector<std::uint8_t> EncodeBmp4(const IndexedImage& image);
// An ICO file with the one 4-bit image and its AND mask from the transparent pixels.
[[nodiscard]] std::vector<std::uint8_t> EncodeIco4(const IndexedImage& image);

}  // namespace winlite::paint
