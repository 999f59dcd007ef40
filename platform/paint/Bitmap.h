#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "paint/Color.h"

namespace winlite::paint {

// A decoded image, top row first, one Color per pixel; transparent pixels have alpha 0.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color{});

    // BMP file bytes (with or without the 14-byte file header): 1, 4, 8 and 24 bits per pixel,
    // uncompressed, bottom-up or top-down rows. Nothing on damaged or unsupported input.
    [[nodiscard]] static std::optional<Bitmap> FromBmp(std::span<const std::uint8_t> bytes);
    // ICO file bytes: the image whose size is closest to `preferredSize`; pixels set in the
    // AND mask become transparent.
    [[nodiscard]] static std::optional<Bitmap> FromIco(std::span<const std::uint8_t> bytes, int preferredSize = 32);

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    [[nodiscard]] std::span<const Color> Row(int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

}  // namespace winlite::paint
