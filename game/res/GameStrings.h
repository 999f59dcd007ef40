#pragma once
// The game's string table: file names, messages and the application title.

#include "base/StringTable.h"
#include "base/Types.h"

#include <span>

inline constexpr UINT IDS_WORD_FILE = 100;             // "dialwd.dat"
inline constexpr UINT IDS_CANNOT_READ_WORD_FILE = 101; // %s: the word file's full path
inline constexpr UINT IDS_NO_WORDS = 104;
inline constexpr UINT IDS_INVALID_WORD = 106;          // %s: the guess
inline constexpr UINT IDS_SOLVED = 107;
inline constexpr UINT IDS_NOT_IN_DICTIONARY = 109;     // %s: the guess
inline constexpr UINT IDS_TEMP_FILE = 111;             // "dialwd.tmp"
inline constexpr UINT IDS_SAVE_NEW_WORDS = 112;
inline constexpr UINT IDS_WORD_WAS = 115;              // %s: the drawn word
inline constexpr UINT IDS_CANNOT_SAVE_WORD_FILE = 116;
inline constexpr UINT IDS_APPLICATION_TITLE = 57344;
inline constexpr UINT IDS_HELP_LAUNCH_FAILED = 61703;

// The whole table, for registration with winlite::RegisterStringTable.
extern const std::span<const StringResource> kGameStrings;

// Registers the table; the program does this once at start (again is harmless).
void RegisterGameStrings();
