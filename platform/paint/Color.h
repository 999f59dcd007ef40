/*
 * Holds a colour as four bytes and converts it to and from the packed word that a canvas stores.
 * The two conversions undo each other, so a colour comes back from a pixel unchanged, alpha
 * included.
 */
#pragma once

#include <cstdint>

namespace winlite::paint {

// An RGB colour with alpha; alpha 0 marks a transparent bitmap pixel.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // Opaque by default, so `Color{}` is solid black.
    std::uint8_t a = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // Canvas pixels are 0xAARRGGBB words (SDL_PIXELFORMAT_ARGB8888).
    [[nodiscard]] constexpr std::uint32_t ToArgb() const {
        // Widened before shifting, because a plain byte would become a signed int, too small for
        // 255 << 24.
        return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
    [[nodiscard]] static constexpr Color FromArgb(std::uint32_t argb) {
        return Color(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                     static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24));
    }
    [[nodiscard]] constexpr bool IsTransparent() const { return a == 0; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace winlite::paint
