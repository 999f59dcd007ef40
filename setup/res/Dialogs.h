#pragma once
// The installer's dialog templates: 102 the main dialog, 103 the target directory dialog,
// 105 the copy progress dialog, 107 the question of the rollback.

#include "ui/dialogs/DialogTemplate.h"

#include <span>

inline constexpr UINT IDD_SETUP = 102;
inline constexpr UINT IDD_DIRECTORY = 103;
inline constexpr UINT IDD_COPY = 105;
inline constexpr UINT IDD_QUESTION = 107;

// The main dialog.
inline constexpr int IDC_SETUP = 1000;
inline constexpr int IDC_REQUIREMENTS = 1001;
inline constexpr int IDC_DESCRIPTION = 1002;
inline constexpr int IDC_MAIN_TEXT = 1003;

// The target directory dialog.
inline constexpr int IDC_DIRECTORY = 1001;
inline constexpr int IDC_DIRECTORY_PROMPT = 1004;
inline constexpr int IDC_DRIVE = 1005;

// The copy progress dialog; 1007 is also the command that starts the copying.
inline constexpr int IDC_PROGRESS = 1006;
inline constexpr int IDC_COPY_FILES = 1007;

// The question dialog.
inline constexpr int IDC_QUESTION_ICON = 1009;
inline constexpr int IDC_YES = 1010;
inline constexpr int IDC_NO = 1011;
inline constexpr int IDC_YES_TO_ALL = 1012;
inline constexpr int IDC_QUESTION = 1013;

extern const std::span<const DialogTemplate> kSetupDialogs;
