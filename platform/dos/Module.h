#pragma once
// The file name of the running program, as a DOS path.

#include "base/Types.h"

#include <string>

// Copies the DOS path of the running program (module nullptr) into buffer, cut to size - 1
// characters and NUL-terminated; answers the number of characters copied, or size when the
// path was cut. The path is on the drive whose root is the longest prefix of the program's
// host path.
DWORD GetModuleFileNameA(HINSTANCE module, char* buffer, DWORD size);

namespace winlite::dos {

// Makes the program seem to run from this host path; an empty path restores the real one.
void SetModuleHostPathForTesting(std::string hostPath);

}  // namespace winlite::dos
