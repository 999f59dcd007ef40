#pragma once
// Drive letters and DOS paths on the host's file system.
//
// Each drive letter stands for a host folder. By default C: is the user's home folder and Z:
// is the root. The drive map file $XDG_CONFIG_HOME/winlite/drives (by default
// ~/.config/winlite/drives) replaces the default when it exists: one `C=/host/folder` a line,
// blank lines and lines starting with # ignored. The map is read at each use, so a changed
// map takes effect at once.

#include <optional>
#include <string>
#include <vector>

namespace winlite::dos {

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
// component is found without regard to case (an installed DIALWD.DAT is found as
// dialwd.dat); components that do not exist are kept as written. "." and ".." are resolved
// and never leave the drive. A path without a drive letter is on drive C:, and a relative
// path starts at the drive's root. Empty when the drive is not mapped.
std::string ToHostPath(const char* dosPath);

// The DOS path of a host path, on the drive whose root is the longest prefix of it (relative
// host paths start at the current folder). Empty when no drive holds the path.
std::string ToDosPath(const std::string& hostPath);

}  // namespace winlite::dos
