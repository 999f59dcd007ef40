/*
 * Holds the demo's dialog templates and strings as constant tables and bundles them with the
 * images for the application start. An item table lists a dialog's controls, a dialog table points
 * to the item tables, and DemoResources returns the lot. The order of the items matters: it is the
 * order in which the Tab key walks through the controls and in which automation lists them.
 */
#include "DemoResources.h"

#include "base/StringTable.h"

#include <span>

// The extern is needed because a const variable at namespace scope is otherwise local to its
// source file; the definition must have external linkage too.
extern const std::span<const winlite::BinaryResource> kDemoImages;

namespace {

using namespace winlite::dlg;

// Both dialogs stand in the middle of their owner (the first one, of the screen).
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;

// 281 x 171 dialog units: a client area of 562 x 342 pixels.
constexpr DialogItemTemplate kDemoItems[] = {
    Icon("DEMOICON", -1, 8, 8, 20, 20),
    LText("This dialog shows every kind of control of the windowing layer. Type a name, "
          "pick a colour and try the buttons.",
          IDC_INTRO, 36, 8, 236, 26),
    GroupBox("Entry", -1, 8, 38, 164, 62),
    LText("&Name:", -1, 16, 54, 40, 10),
    EditText(IDC_NAME, 60, 52, 104, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE),
    LText("&Colour:", -1, 16, 76, 40, 10),
    DropDownList(IDC_COLOUR, 60, 74, 104, 60, WS_TABSTOP | CBS_SORT),
    OwnerButton("DEMOBTN", IDC_PICTURE, 184, 42, 32, 20, WS_TABSTOP),
    LText("Pressed 0 times", IDC_PRESSES, 184, 68, 88, 10),
    PushButton("&Nested...", IDC_NESTED, 8, 110, 62, 14),
    PushButton("E&xclamation", IDC_EXCLAMATION, 76, 110, 62, 14),
    PushButton("&Information", IDC_INFORMATION, 144, 110, 62, 14),
    PushButton("&Question", IDC_QUESTION, 212, 110, 62, 14),
    PushButton("&Plain", IDC_PLAIN, 8, 130, 62, 14),
    PushButton("Never", IDC_NEVER, 76, 130, 62, 14, WS_TABSTOP | WS_DISABLED),
    LText("Ready.", IDC_STATUS, 8, 154, 140, 10),
    DefPushButton("OK", IDOK, 160, 150, 54, 14),
    PushButton("Cancel", IDCANCEL, 220, 150, 54, 14),
};

// The edit is the first item that takes the focus, so typing reaches it without a click.
constexpr DialogItemTemplate kNestedItems[] = {
    LText("This dialog runs inside the first one; its message box runs inside it.", -1, 8, 8, 144, 18),
    LText("&Text:", -1, 8, 34, 30, 10),
    EditText(IDC_NESTED_TEXT, 40, 32, 112, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE),
    PushButton("&Message", IDC_NESTED_MESSAGE, 8, 58, 44, 14),
    DefPushButton("OK", IDOK, 60, 58, 44, 14),
    PushButton("Cancel", IDCANCEL, 108, 58, 44, 14),
};

// The sizes are in dialog units. With the same font as the demo dialog, 160 x 80 units give 320 x
// 160 pixels here.
constexpr DialogTemplate kDialogs[] = {
    {IDD_DEMO, kDialogStyle, 0, 0, 281, 171, "Winlite Demo", "System", 10, kDemoItems},
    {IDD_NESTED, kDialogStyle, 0, 0, 160, 80, "Nested Dialog", "System", 10, kNestedItems},
};

// This title is the caption of the demo's message boxes, whose calls name none.
constexpr StringResource kStrings[] = {
    {AFX_IDS_APP_TITLE, "Winlite"},
};

}  // namespace

// The tables have static storage, so references to them stay valid until the program ends.
winlite::ProgramResources DemoResources()
{
    return {kStrings, kDemoImages, kDialogs};
}
