#pragma once
// What the edit control's files share.

#include "base/CString.h"
#include "ui/windows/WinTypes.h"
#include "paint/Font.h"

namespace winlite::edit {

inline constexpr UINT_PTR kBlinkTimer = 1;

const paint::Font& Font();

// Capitals by the ANSI rule, so that an accented letter typed small becomes its capital.
void ToCapitals(CString& text);

}  // namespace winlite::edit
