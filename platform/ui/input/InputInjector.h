#pragma once
// Input made by tests and automation. It enters the layer exactly where the display's
// input does, so it becomes the same messages: keys go to the active window's focus, mouse
// input to the control under the point, and a disabled window or control takes none.

#include "base/Types.h"
#include "ui/windows/WinTypes.h"

#include <string_view>

namespace winlite::input {

void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
// A key press and release with modifiers held around it (kModShift, kModControl, kModAlt).
void PressKey(UINT virtualKey, UINT modifiers = 0);
// Each character as a key press (Shift for capitals and shifted signs); a character that no
// key types arrives as a character message.
void TypeText(std::string_view text);

// Mouse input at a point of a top-level window's client area.
void MouseDown(CWnd* topLevel, POINT point);
void MouseUp(CWnd* topLevel, POINT point);
void MouseMove(CWnd* topLevel, POINT point);
// A press and release in the middle of a control (or of a top-level window).
void Click(CWnd* window);
// The window's close box.
void CloseBox(CWnd* topLevel);

}  // namespace winlite::input
