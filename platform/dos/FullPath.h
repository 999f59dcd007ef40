#pragma once
// Making DOS paths absolute, as the run-time library's _fullpath does.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::crt {

// Writes the absolute form of `path` into `buffer` (of `size` bytes) and answers `buffer`, or
// nullptr when the path cannot be made absolute. The rules:
// - A path without a drive is on the current drive; a path whose rest does not start with a
//   separator starts at its drive's current directory; an empty path is the current directory.
// - Backslash and slash both separate; the result uses backslashes only.
// - "." is dropped; ".." removes the name before it, and fails at the root.
// - Two separators in a row fail; one separator at the end is dropped, but the root keeps its
//   own ("C:\").
// - A name holding a character that DOS names may not hold fails (see IsDosName); every other
//   name is copied as it stands, without a test of its length.
// - A result that does not fit into `size` bytes with its terminating zero fails.
// A null buffer, a zero size or a null path fails.
char* _fullpath(char* buffer, const char* path, std::size_t size);

}  // namespace winlite::crt

namespace winlite::dos {

// An absolute DOS path taken apart: the drive and the names below its root.
struct DosPath {
    char drive = 'C';         // 'A' to 'Z'
    char driveAsWritten = 'C';  // the letter as the caller wrote it, either case
    std::vector<std::string> names;

    // "C:\GAMES\WORD", or "C:\" for the root, with the drive letter as written.
    std::string ToString() const;
};

enum class PathRules {
    strict,   // _fullpath's: ".." at the root, empty names and names DOS refuses fail
    lenient,  // ".." at the root stays there and empty names are skipped
};

// The absolute form of `path` against the current drive and directories; nothing when the
// strict rules refuse it.
std::optional<DosPath> ResolveDosPath(std::string_view path, PathRules rules);

// Whether DOS lets a name of a path hold its characters: not * ? < > | " or a colon (a
// drive's colon is no part of a name), nor a control character. The services that make,
// open or enter a path (mkdir, chdir, file opens) refuse other names as paths that are not
// there, so that nothing of such a name is made on the host; only the conversion of a path
// to its host path for a program to run (ToHostPath) takes them.
bool IsDosName(std::string_view name);
bool HoldsOnlyDosNames(const DosPath& path);

// Whether `ch` is a drive letter, either case.
constexpr bool IsDriveLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
constexpr bool IsPathSeparator(char ch) { return ch == '\\' || ch == '/'; }

}  // namespace winlite::dos
