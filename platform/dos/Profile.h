#pragma once
// Private-profile files: "[Section]" lines and "key=value" lines below them.

#include "base/Types.h"

// Copies the value of `key` in `section` of the file at `dosPath` into buffer (at most
// size - 1 characters and a zero byte) and answers the number of characters copied. Section
// and key names match without regard to case. A missing file, section or key, or an empty
// value, answers 0 with `def` (empty when null) in the buffer.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer, DWORD size,
                               const char* dosPath);
