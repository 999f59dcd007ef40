#pragma once
// Drive letters and DOS paths on the host's file system.
//
// Each drive letter stands for a host folder. By default C: is the user's home folder and Z:
// is the root. The drive map file $XDG_CONFIG_HOME/winlite/drives (by default
// ~/.config/winlite/drives) replaces the default when it exists: one `C=/host/folder` a line,
// blank lines and lines starting with # ignored. The map is read once and again only when
// its file changed. When no drive holds the running program's folder (or its DOS path cannot
// be written), that folder becomes the first free drive letter, as a substituted drive would.
//
// DOS paths are 8-bit ANSI text (Windows-1252); host names are UTF-8. Each name is converted
// on the way, and names are matched without regard to case by the ANSI rule ("CAFÉ" finds
// "café").

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace winlite::dos {

struct DosPath;

struct DriveMapping {
    char letter;       // 'A' to 'Z'
    std::string root;  // an absolute host folder, without a trailing slash unless it is "/"
};

// The drive map now in force, in letter order.
std::vector<DriveMapping> ReadDriveMap();
// The host path of the drive map file, whether or not it exists.
std::string DriveMapFilePath();
// The host folder of a drive letter (either case), if the drive is mapped.
std::optional<std::string> DriveRoot(char letter);

// The host path of a DOS path ("C:\GAMES\DIALWD.DAT", '/' also separates). Each existing
// name is found without regard to case (an installed DIALWD.DAT is found as dialwd.dat);
// names that do not exist are kept as written. "." and ".." are resolved and never leave the
// drive, and empty names are skipped. A path without a drive letter is on the current drive,
// and a relative path starts at its drive's current directory. Empty when the drive is not
// mapped.
std::string ToHostPath(const char* dosPath);
// The same for a path already made absolute.
std::string ToHostPath(const DosPath& path);

// The DOS path of a host path, on the drive whose root is the longest prefix of it (relative
// host paths start at the host's working folder). Empty when no drive holds the path or a
// name in it has no ANSI form or holds a character that DOS names may not (dos/FullPath.h).
std::string ToDosPath(const std::string& hostPath);

// How many times the drive map was made, for tests that it is not made again needlessly.
std::size_t DriveMapReadsForTesting();

// Whether two DOS paths name one existing host file or folder (the same device and inode),
// whatever names lead to it: another drive, a symbolic link, another case.
bool IsSameHostFile(const char* dosPathA, const char* dosPathB);

}  // namespace winlite::dos
