#pragma once
// Files replaced in one step: a reader sees the old content or the new, never a part.

#include <string>
#include <string_view>

namespace winlite::progman {

enum class Durability {
    Visible,  // readers see the new content at once; a crash may bring back the old
    OnDisk,   // the new content is on disk before the call returns
};

// Writes `content` to a temporary file beside `path` and renames it over `path`. Creates the
// missing folders of `path` (mode 0700 for new ones). False on any failure, and then `path`
// is as it was.
bool ReplaceFile(const std::string& path, std::string_view content, Durability durability = Durability::Visible);

// Creates a folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace winlite::progman
