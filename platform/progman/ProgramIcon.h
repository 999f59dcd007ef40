#pragma once
// A program's class icon as a desktop icon: the "ICON" resource of its executable file, as a
// 32x32 PNG with transparency.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace winlite::progman {

// The PNG file bytes of the program's icon; nothing when the program carries no readable icon.
// An icon of another size is scaled to 32x32.
std::optional<std::vector<std::uint8_t>> ProgramIconPng(const std::string& executableHostPath);

}  // namespace winlite::progman
