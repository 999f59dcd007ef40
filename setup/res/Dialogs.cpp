#include "res/Dialogs.h"

namespace {

using namespace winlite::dlg;

constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kHidden = 0;

constexpr DialogItemTemplate kSetupItems[] = {
    Icon("ICON", -1, 3, 4, 18, 20),
    LText("", IDC_MAIN_TEXT, 32, 5, 168, 67),
    DefPushButton("&Description...", IDC_DESCRIPTION, 6, 82, 53, 14),
    DefPushButton("&Requirements...", IDC_REQUIREMENTS, 64, 82, 61, 14),
    DefPushButton("&Setup...", IDC_SETUP, 130, 82, 38, 14),
    PushButton("E&xit", IDOK, 173, 82, 25, 14),
};

constexpr DialogItemTemplate kDirectoryItems[] = {
    LText("", IDC_DIRECTORY_PROMPT, 5, 7, 159, 23),
    LText("&Directory:", -1, 5, 39, 33, 12),
    DropDownList(IDC_DRIVE, 46, 39, 23, 70, CBS_SORT | WS_VSCROLL | WS_TABSTOP),
    EditText(IDC_DIRECTORY, 73, 39, 103, 12, WS_BORDER | WS_TABSTOP | ES_UPPERCASE | ES_AUTOHSCROLL),
    DefPushButton("&OK", IDOK, 57, 64, 25, 14),
    PushButton("&Cancel", IDCANCEL, 89, 64, 32, 14),
};

constexpr DialogItemTemplate kCopyItems[] = {
    PushButton("&Cancel", IDCANCEL, 54, 40, 29, 17),
    LText("", IDC_PROGRESS, 8, 10, 121, 11),
    // Hidden and never a tab stop: it only carries the command that starts the copying.
    Control("", IDC_COPY_FILES, "button", BS_PUSHBUTTON | kHidden, 8, 46, 29, 13),
};

constexpr DialogItemTemplate kQuestionItems[] = {
    Icon("QUESTION", IDC_QUESTION_ICON, 5, 4, 18, 20),
    LText("", IDC_QUESTION, 31, 5, 185, 41),
    PushButton("&Yes", IDC_YES, 52, 55, 31, 12),
    PushButton("&No", IDC_NO, 89, 55, 31, 12),
    PushButton("Yes to &All", IDC_YES_TO_ALL, 126, 55, 43, 12),
};

constexpr DialogTemplate kTemplates[] = {
    {IDD_SETUP, kDialogStyle | WS_MINIMIZEBOX, 0, 0, 205, 100, "", "System", 10, kSetupItems},
    {IDD_DIRECTORY, kDialogStyle, 0, 0, 181, 84, "", "System", 10, kDirectoryItems},
    {IDD_COPY, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 137, 65, "", "System", 8,
     kCopyItems},
    // The question is not centred: it opens where this template places it, which is relative
    // to its owner, the main dialog (205 x 100), so that it stands centred over it.
    {IDD_QUESTION, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, -8, 14, 221, 72, "", "System", 10,
     kQuestionItems},
};

}  // namespace

const std::span<const DialogTemplate> kSetupDialogs{kTemplates};
