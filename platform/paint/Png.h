#pragma once

#include <filesystem>
#include <cstdint>
#include <optional>
#include <vector>

namespace winlite::paint {

class Canvas;

enum class PngAlpha { Drop, Keep };

// The canvas as the bytes of an 8-bit PNG file: RGB, or RGBA with the canvas's own alpha.
// Nothing for an empty canvas.
std::optional<std::vector<std::uint8_t>> EncodePng(const Canvas& canvas, PngAlpha alpha = PngAlpha::Drop);
// Writes the canvas as an 8-bit RGB PNG; false when the file cannot be written.
bool SavePng(const Canvas& canvas, const std::filesystem::path& path);
// Reads any PNG file into an opaque canvas; nothing when it cannot be read.
std::optional<Canvas> LoadPng(const std::filesystem::path& path);

}  // namespace winlite::paint
