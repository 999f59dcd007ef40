#pragma once
// Whether an installer run from a distribution folder will find Program Manager, which adds its
// group and items to the desktop's menu.

#include <filesystem>
#include <optional>
#include <string>

namespace mkdist {

// The note for the user when no activation file of Program Manager lies in the user's or the
// system's data folders (nor in the build's, for a distribution folder inside the build);
// nothing when one does.
std::optional<std::string> MissingProgmanNote(const std::filesystem::path& outDir);

}  // namespace mkdist
