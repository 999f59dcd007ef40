#pragma once
// The icon of a window class, which SetClassLong and SetClassWord set: every top-level
// window of the class shows it on its frame and task entry, those open now and those made
// later (every dialog and message box of a program is of the class "dialog").

#include "ui/windows/WinTypes.h"

class CWnd;

namespace winlite {

// Shows the icon of the window's class, if its class has one (called as a window is made).
void ShowClassIcon(CWnd& topLevel);

}  // namespace winlite
