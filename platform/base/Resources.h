#pragma once
// Named binary resources (bitmaps, icons) embedded in a program.
//
// The CMake function winlite_embed_resources(TARGET VARNAME NAME1 FILE1 ...) turns files
// into a table `extern const std::span<const winlite::BinaryResource> VARNAME;` that the
// program registers at start.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace winlite {

struct BinaryResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// Tables registered later are searched first; registering a table again moves it to the front.
void RegisterResources(std::span<const BinaryResource> table);

// The bytes of the resource of this name (compared without regard to case).
std::optional<std::span<const unsigned char>> FindResource(std::string_view name);

}  // namespace winlite
