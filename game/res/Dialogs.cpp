/*
 * Lays out the game's two windows as constant data and hands them to winlite. Each item table
 * lists one window's controls, kTemplates joins a table to its dialog id, style and size, and
 * RegisterGameDialogs passes the whole set on in one call. The control ids tie this data to the
 * code that drives the windows, so a control may move freely, but its id must stay.
 */
#include "res/Dialogs.h"

namespace {

using namespace winlite::dlg;

// Zero adds nothing to a style: WS_DISABLED | kNoTabStop is WS_DISABLED alone. It marks in the
// table that WS_TABSTOP is left out.
constexpr DWORD kNoTabStop = 0;

// A key and its label share an offset: offset 3 gives key 204 and label 223. Keys stand 26 units
// apart, from 11 to 245. Captions with id -1 cannot be told apart by id.
constexpr DialogItemTemplate kGameItems[] = {
    GroupBox("Scoreboard", -1, 5, 5, 98, 53),
    LText("Games Played:", -1, 12, 20, 53, 9),
    LText("0", IDC_GAMES_PLAYED, 72, 20, 20, 9),
    LText("Games Won:", -1, 12, 32, 53, 9),
    LText("0", IDC_GAMES_WON, 72, 32, 20, 9),
    LText("Percent Won:", -1, 12, 44, 53, 9),
    LText("0", IDC_PERCENT_WON, 72, 44, 20, 9),
    GroupBox("Time", -1, 191, 5, 84, 53),
    LText("Current:", -1, 198, 24, 28, 8),
    LText("", IDC_CURRENT_TIME, 234, 24, 35, 8),
    LText("Elapsed:", -1, 198, 36, 28, 8),
    LText("", IDC_ELAPSED, 234, 36, 35, 8),
    GroupBox("Word", -1, 5, 67, 270, 78),
    LText("", IDC_FIRST_LABEL + 0, 12, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 0, 11, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 1, 38, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 1, 37, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 2, 64, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 2, 63, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 3, 90, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 3, 89, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 4, 116, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 4, 115, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 5, 142, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 5, 141, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 6, 168, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 6, 167, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 7, 193, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 7, 193, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 8, 219, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 8, 219, 96, 24, 24, WS_DISABLED | kNoTabStop),
    LText("", IDC_FIRST_LABEL + 9, 245, 81, 14, 8),
    OwnerButton("IDB_1", IDC_FIRST_KEY + 9, 245, 96, 24, 24, WS_DISABLED | kNoTabStop),
    DefPushButton("&Enter", IDC_ENTER, 11, 126, 29, 14, WS_TABSTOP | WS_DISABLED),
    PushButton("&New Game", IDC_NEW_GAME, 7, 153, 44, 14),
    PushButton("&Give Up", IDC_GIVE_UP, 54, 153, 42, 14, WS_TABSTOP | WS_DISABLED),
    PushButton("&Help", IDC_HELP, 133, 153, 27, 14),
    PushButton("&About ...", IDC_ABOUT, 164, 153, 36, 14),
    PushButton("E&xit", IDOK, 244, 153, 30, 14),
    // Hidden and never a tab stop: it only carries the command that loads the word list.
    Control("Load", IDC_LOAD, "button", BS_PUSHBUTTON, 123, 11, 35, 16),
};

// Close carries IDOK, as Exit does in the game dialog, so that id means something different in
// each window.
constexpr DialogItemTemplate kAboutItems[] = {
    LText("Dialword 2 v. 2.03 for Windows 95 and NT", -1, 5, 7, 97, 27),
    Icon("ICON", -1, 118, 7, 20, 20),
    DefPushButton("&Close", IDOK, 18, 155, 28, 14),
};

// Sizes are in dialog units, here two pixels each way: 281 by 171 shows as 562 by 342.
constexpr DialogTemplate kTemplates[] = {
    {IDD_GAME, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
     0, 0, 281, 171, "Dialword 2", "System", 8, kGameItems},
    {IDD_ABOUT, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
     12, 17, 145, 174, "About Dialword 2", "System", 8, kAboutItems},
};

}  // namespace

// A view, not a copy: it stays valid because kTemplates lives as long as the program.
const std::span<const DialogTemplate> kGameDialogs{kTemplates};

void RegisterGameDialogs() { winlite::RegisterDialogTemplates(kGameDialogs); }
