#pragma once
// Deleting and renaming files by DOS path.

#include "base/Types.h"

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// Deletes a file (not a folder).
BOOL DeleteFileA(const char* dosPath);
// Renames a file; fails when the new name exists.
BOOL MoveFileA(const char* existingDosPath, const char* newDosPath);
// Renames a file. With MOVEFILE_REPLACE_EXISTING an existing file of the new name is replaced
// in one atomic step: either the old content or the new stays, never neither. With
// MOVEFILE_WRITE_THROUGH the rename is on disk before the call returns.
BOOL MoveFileExA(const char* existingDosPath, const char* newDosPath, DWORD flags);
