#pragma once
// SETUP.INI beside the installer: where it is, and one value of it.

#include "base/CString.h"

// The directory of the running installer, ending in a backslash (A:\ for the root of A:).
// Empty when the program's path does not fit the 1024 characters it is read with: the
// directory is then unknown, never a parent folder.
CString GetSetupDirectory();

// One value of [section] key in SETUP.INI, or the empty string when the file, section or
// key is missing or the value is empty; values are cut to 1024 characters. Every value is
// read from the file when it is asked for. With the setup directory unknown nothing is read.
CString GetSetupIniString(const char* section, const char* key, const char* def = nullptr);
