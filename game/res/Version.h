#pragma once
// The program's version resource: fixed numbers and the text entries shown by file browsers.

#include "base/Types.h"

#include <array>
#include <span>

struct VersionText {
    const char* key;
    const char* value;
};

struct VersionResource {
    std::array<WORD, 4> fileVersion;
    std::array<WORD, 4> productVersion;
    DWORD fileOS;
    DWORD fileType;
    std::span<const VersionText> texts;
};

inline constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
inline constexpr DWORD VFT_APP = 0x00000001;

extern const VersionResource kDialwdVersion;
