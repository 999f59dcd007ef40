#pragma once
// SETUP.INI beside the installer: where it is, and one value of it.

#include "base/CString.h"

// The directory of the running installer, ending in a backslash (A:\ for the root of A:).
CString GetSetupDirectory();

// One value of SETUP.INI, or the empty string when the file, section or key is missing or
// the value is empty. Every value is read from the file when it is asked for.
CString GetSetupIniString(const char* section, const char* key, const char* def = nullptr);
