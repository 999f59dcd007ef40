#pragma once
// The game's dialog templates: 101 the game dialog, 102 the About box.

#include "ui/dialogs/DialogTemplate.h"

#include <span>

inline constexpr UINT IDD_GAME = 101;
inline constexpr UINT IDD_ABOUT = 102;

// Controls of the game dialog.
inline constexpr int IDC_ENTER = 104;
inline constexpr int IDC_ABOUT = 105;
inline constexpr int IDC_HELP = 106;
inline constexpr int IDC_NEW_GAME = 107;
inline constexpr int IDC_GIVE_UP = 108;
inline constexpr int IDC_GAMES_PLAYED = 109;
inline constexpr int IDC_GAMES_WON = 110;
inline constexpr int IDC_PERCENT_WON = 111;
inline constexpr int IDC_ELAPSED = 112;
inline constexpr int IDC_CURRENT_TIME = 113;
inline constexpr int IDC_LOAD = 115;
inline constexpr int IDC_FIRST_KEY = 201;    // keys 201 to 210
inline constexpr int IDC_FIRST_LABEL = 220;  // labels 220 to 229: a key's label is its id + 19
inline constexpr int kKeyCount = 10;

extern const std::span<const DialogTemplate> kGameDialogs;

// Registers both templates; the program does this once at start (again is harmless).
void RegisterGameDialogs();
