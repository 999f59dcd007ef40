#pragma once
// Dialog templates as C++ data, in dialog units, in the manner of a resource script:
//
//   constexpr DialogItemTemplate kAboutItems[] = {
//       winlite::dlg::LText("Dialword 2 ...", -1, 5, 7, 97, 27),
//       winlite::dlg::Icon("ICON", -1, 118, 7, 20, 20),
//       winlite::dlg::DefPushButton("&Close", IDOK, 18, 155, 28, 14),
//   };
//   constexpr DialogTemplate kAboutDlg{102, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
//       12, 17, 145, 174, "About Dialword 2", "System", 8, kAboutItems};
//
// A program registers its templates once at start; CDialog finds them by id.

#include "ui/windows/Messages.h"

#include <span>

struct DialogItemTemplate {
    const char* className;  // "button", "static", "edit", "combobox" or a registered class
    const char* text;       // window text; for an icon the name of its icon resource
    int id;                 // -1 for none
    DWORD style;            // WS_*, BS_*, SS_*, ES_*, CBS_*; WS_CHILD is implied
    int x, y, cx, cy;       // dialog units
};

struct DialogTemplate {
    UINT id;
    DWORD style;
    int x, y, cx, cy;  // dialog units; the size is that of the client area
    const char* caption;
    const char* fontName;
    int pointSize;
    std::span<const DialogItemTemplate> items;
};

namespace winlite {

// Tables registered later are searched first.
void RegisterDialogTemplates(std::span<const DialogTemplate> templates);
const DialogTemplate* FindDialogTemplate(UINT id);

// Statements of a dialog in the manner of a resource script. Each gives the classic
// default style of its kind; `style` adds to it.
namespace dlg {

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;

constexpr DialogItemTemplate LText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0)
{
    return {"static", text, id, kVisibleChild | WS_GROUP | SS_LEFT | style, x, y, cx, cy};
}
constexpr DialogItemTemplate Icon(const char* iconName, int id, int x, int y, int cx, int cy, DWORD style = 0)
{
    return {"static", iconName, id, kVisibleChild | SS_ICON | style, x, y, cx, cy};
}
constexpr DialogItemTemplate GroupBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0)
{
    return {"button", text, id, kVisibleChild | BS_GROUPBOX | style, x, y, cx, cy};
}
constexpr DialogItemTemplate PushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP)
{
    return {"button", text, id, kVisibleChild | BS_PUSHBUTTON | style, x, y, cx, cy};
}
constexpr DialogItemTemplate DefPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP)
{
    return {"button", text, id, kVisibleChild | BS_DEFPUSHBUTTON | style, x, y, cx, cy};
}
constexpr DialogItemTemplate OwnerButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0)
{
    return {"button", text, id, kVisibleChild | BS_OWNERDRAW | style, x, y, cx, cy};
}
constexpr DialogItemTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)
{
    return {"edit", "", id, kVisibleChild | style, x, y, cx, cy};
}
constexpr DialogItemTemplate DropDownList(int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP)
{
    return {"combobox", "", id, kVisibleChild | CBS_DROPDOWNLIST | style, x, y, cx, cy};
}
constexpr DialogItemTemplate Control(const char* text, int id, const char* className, DWORD style, int x, int y, int cx, int cy)
{
    return {className, text, id, WS_CHILD | style, x, y, cx, cy};
}

}  // namespace dlg
}  // namespace winlite
