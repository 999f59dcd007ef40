#pragma once
// A dialog as plain data in pixels: what a template turns into before any control is made,
// and what a message box builds from its text.

#include "base/CString.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/windows/WinTypes.h"

#include <vector>

namespace winlite {

struct DialogItemLayout {
    CString className;
    CString text;
    int id = -1;
    DWORD style = 0;
    CRect rect;  // pixels within the dialog's client area
};

struct DialogLayout {
    CString caption;
    DWORD style = 0;
    CRect rect;  // pixels: the position relative to the owner's client area, the client size
    std::vector<DialogItemLayout> items;
};

// The one conversion from dialog units to pixels: the base units of the System font are
// 8 x 16 pixels, so one unit is 2 pixels each way.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy);

DialogLayout LayoutFromTemplate(const DialogTemplate& dialogTemplate);

}  // namespace winlite
