#pragma once
// The characters of the keys on a US keyboard, for TranslateMessage and typed text.

#include "base/Types.h"

namespace winlite {

// The character that a key gives, or 0 when it gives none (Tab, Enter, arrows ...).
char CharForKey(UINT virtualKey, bool shift);
// The key (and whether Shift is needed) that types `ch`; false when no key does.
bool KeyForChar(char ch, UINT& virtualKey, bool& shift);

}  // namespace winlite
