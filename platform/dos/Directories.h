#pragma once
// The run-time library's drive and directory services on DOS paths. Failures set errno to
// the value DOS gives: ENOENT (2) for a path or drive that is not there or a name that DOS
// refuses, EACCES (13) for an existing file or directory in the way and for access denied
// (but see mkdir).
//
// The current drive and each drive's current directory are the program's own (the host's
// working folder never changes); see dos/DosState.h for where they start.

namespace winlite::crt {

// The number of the current drive, 1 for A:.
void _dos_getdrive(unsigned* drive);
// Makes drive number `drive` (1 for A:) current; a drive that the map lacks leaves the
// current drive as it was. `*lastDrive`, when given, gets the number of drive letters (26).
void _dos_setdrive(unsigned drive, unsigned* lastDrive);

// Makes an existing directory the current directory of its drive (not the current drive).
int chdir(const char* path);
// Creates a directory. EACCES only when a file or directory of that name exists; ENOSPC on a
// full disk; ENOENT for every other failure: a missing parent, a name DOS refuses, a parent
// the user may not write, a read-only disk.
int mkdir(const char* path);
// Removes an empty directory; never a drive's root or a drive's current directory (EACCES).
int rmdir(const char* path);
// Deletes a file; EACCES for a directory. Its path is read as file opens read theirs, so two
// separators in a row count as one.
int remove(const char* path);

}  // namespace winlite::crt

namespace winlite::dos {

// Sets the current drive and directories as at start, from the host's working folder and the
// drive map in force.
void ResetDosStateForTesting();
// Makes drive `letter` current, with every drive at its root.
void ResetDosStateForTesting(char letter);

}  // namespace winlite::dos
