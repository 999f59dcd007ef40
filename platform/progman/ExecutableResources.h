#pragma once
// Reading a program's embedded resources from its executable file, without running it.
//
// Programs built with winlite_embed_resources carry their resources in the ELF section
// "winlite_res" (the layout is described in cmake/Embed.cmake). Damaged or foreign files give
// no resources; nothing is read outside the file or the section.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::progman {

// The bytes of the section "winlite_res" of a 64-bit little-endian ELF file; nothing when the
// file cannot be read, is no such ELF file or has no such section.
std::optional<std::vector<std::uint8_t>> ReadResourceSection(const std::string& hostPath);

// The data of the resource of this name (compared without regard to case) in the bytes of a
// resource section. The first table that names it wins.
std::optional<std::span<const std::uint8_t>> FindSectionResource(std::span<const std::uint8_t> section, std::string_view name);

// Both in one: the resource of this name in an executable file.
std::optional<std::vector<std::uint8_t>> ReadExecutableResource(const std::string& hostPath, std::string_view name);

}  // namespace winlite::progman
