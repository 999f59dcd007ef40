#pragma once
// The file name of the running program, as a DOS path, and the folder it runs from.

#include "base/CString.h"
#include "base/Types.h"

#include <string>

// Copies the DOS path of the running program (module nullptr) into buffer, cut to size - 1
// characters and NUL-terminated; answers the number of characters copied, or size when the
// path was cut. The path is on the drive whose root is the longest prefix of the program's
// host path (a program whose folder no drive holds has a drive of its own).
DWORD GetModuleFileNameA(HINSTANCE module, char* buffer, DWORD size);

namespace winlite::dos {

// The directory of the running program: its DOS path, asked for with a buffer of
// `bufferSize` characters, cut after the last backslash, which stays ("C:\GAMES\"); a path
// without a backslash is answered whole. Empty when the directory is unknown: when the path
// does not fit the buffer (it is never cut to a parent folder) or cannot be had at all.
CString GetModuleDirectory(DWORD bufferSize);

// The host path of the running program.
std::string ModuleHostPath();
// Makes the program seem to run from this host path; an empty path restores the real one.
void SetModuleHostPathForTesting(std::string hostPath);

}  // namespace winlite::dos
