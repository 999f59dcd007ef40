#pragma once
// The DOS state of the program: one current drive, and a current directory for each drive.
// It is made on first use, also from a global constructor, and outlives every global object
// that used it while it was built.
//
// At start the current drive is the one that holds the host's working folder, with that
// folder current; when no drive holds it, C: (or, without C:, the first drive) is current at
// its root. Every other drive starts at its root.

#include <string>
#include <vector>

namespace winlite::dos {

char CurrentDriveLetter();
// Makes a mapped drive current; false, with nothing changed, for a drive the map lacks.
bool SelectDrive(char letter);
// The names of the drive's current directory below its root (empty for the root).
const std::vector<std::string>& CurrentDirectoryOf(char letter);
void SetCurrentDirectoryOf(char letter, std::vector<std::string> names);

// The state as at start, from the host's working folder and the drive map in force.
void ResetDosStateFromHost();
// Drive `letter` current, every drive at its root.
void ResetDosStateTo(char letter);

}  // namespace winlite::dos
