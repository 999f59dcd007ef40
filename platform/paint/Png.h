#pragma once

#include <filesystem>

namespace winlite::paint {

class Canvas;

// Writes the canvas as an 8-bit RGB PNG; false when the file cannot be written.
bool SavePng(const Canvas& canvas, const std::filesystem::path& path);

}  // namespace winlite::paint
