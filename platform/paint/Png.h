#pragma once

#include <filesystem>
#include <optional>

namespace winlite::paint {

class Canvas;

// Writes the canvas as an 8-bit RGB PNG; false when the file cannot be written.
bool SavePng(const Canvas& canvas, const std::filesystem::path& path);
// Reads any PNG file into an opaque canvas; nothing when it cannot be read.
std::optional<Canvas> LoadPng(const std::filesystem::path& path);

}  // namespace winlite::paint
