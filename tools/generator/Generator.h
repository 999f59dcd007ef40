#pragma once
// What the build-time generators share: their command line, `GENERATOR OUTPUT-FOLDER`, and
// writing the files they draw into that folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace generator {

// The output folder named on the command line, made if need be; nothing (after the usage
// line on standard error) when the command line is not of that form.
std::optional<std::filesystem::path> OutputFolder(int argc, char** argv);

// Writes `bytes` as the file at `path`; false after saying on standard error which file
// could not be written.
bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace generator
