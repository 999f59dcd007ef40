#pragma once
// Finding a name in a host folder without regard to case, by the ANSI rule ("CAFÉ" finds
// "café"), at the cost of a stat or two however many names the folder holds.
//
// A folder's listing is read once and kept, with a watch on the folder (dos/ChangeWatch.h) set
// before it is read: every name made, deleted or renamed in the folder since, by this program
// or any other, reaches the listing before it is searched again, and a folder that is deleted
// takes its listing with it, so that one made in its place, on the same inode even, is read
// anew. The folder's change time would not do: the kernel stamps it from a clock of a few
// milliseconds (or a second, or two, on older file systems), so a name made right after the
// listing was read may leave it as it was. Where a watch cannot tell every change (a network
// or user-space file system, no watches left) the folder is read at each search.

#include <cstddef>
#include <optional>
#include <string>

namespace winlite::dos {

// The name of the entry of `folder` (a host path) whose ANSI name equals `ansiName` by the
// ANSI case rule, if there is one. Host names without an ANSI form are never found.
std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& ansiName);

// How many times a folder was read to be searched, for tests that a listing is kept.
std::size_t FolderReadsForTesting();

}  // namespace winlite::dos
