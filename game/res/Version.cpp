/*
 * Fills the program's version record; the version stands both as numbers and as text, so change
 * them together.
 */
#include "res/Version.h"

namespace {

constexpr VersionText kTexts[] = {
    {"FileDescription", "Dialword Word Game"},
    {"FileVersion", "2, 0, 3, 1"},
    {"InternalName", "dialwd"},
    {"OriginalFilename", "dialwd.exe"},
    {"ProductVersion", "2, 0, 3, 1"},
};

}  // namespace

const VersionResource kDialwdVersion = {
    {2, 0, 3, 1},
    {2, 0, 3, 1},
    VOS_NT_WINDOWS32,
    VFT_APP,
    kTexts,
};
