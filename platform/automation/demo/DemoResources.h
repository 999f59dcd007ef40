#pragma once
// The demo program's resources: control ids, dialog templates and strings.

#include "ui/windows/WinApp.h"

inline constexpr UINT IDD_DEMO = 100;
inline constexpr UINT IDD_NESTED = 200;

// Controls of the demo dialog.
inline constexpr int IDC_INTRO = 101;
inline constexpr int IDC_NAME = 102;
inline constexpr int IDC_COLOUR = 103;
inline constexpr int IDC_STATUS = 104;
inline constexpr int IDC_PICTURE = 105;
inline constexpr int IDC_PRESSES = 106;
inline constexpr int IDC_NESTED = 110;
inline constexpr int IDC_EXCLAMATION = 111;
inline constexpr int IDC_INFORMATION = 112;
inline constexpr int IDC_QUESTION = 113;
inline constexpr int IDC_PLAIN = 114;
inline constexpr int IDC_NEVER = 115;

// Controls of the nested dialog.
inline constexpr int IDC_NESTED_TEXT = 201;
inline constexpr int IDC_NESTED_MESSAGE = 202;

// The longest name the demo dialog takes.
inline constexpr int kMaxNameLength = 20;

// Strings, dialogs and images, for RunApplication.
winlite::ProgramResources DemoResources();
