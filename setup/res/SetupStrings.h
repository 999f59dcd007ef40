#pragma once
// The installer's string table, 1000 to 1035: its messages and the progress text.

#include "base/StringTable.h"
#include "base/Types.h"

#include <span>

inline constexpr UINT IDS_INVALID_DIRECTORY = 1000;        // %s: the joined drive and directory
inline constexpr UINT IDS_CANNOT_CREATE_DIRECTORY = 1001;  // %s: the upper-cased target
inline constexpr UINT IDS_NO_REQUIRED_SPACE = 1002;
inline constexpr UINT IDS_NOT_ENOUGH_ROOM = 1003;          // %c: the target's drive letter
inline constexpr UINT IDS_COPY_FAILED = 1004;
inline constexpr UINT IDS_NO_FILES_VALUE = 1005;
inline constexpr UINT IDS_FILES_NOT_LISTED = 1006;
inline constexpr UINT IDS_CANNOT_OPEN_SOURCE = 1007;       // %s: the full source path
inline constexpr UINT IDS_CANNOT_OPEN_DESTINATION = 1008;  // %s: the destination path
inline constexpr UINT IDS_NO_EXPANDED_NAME = 1009;
inline constexpr UINT IDS_CANNOT_UNCOMPRESS = 1010;
inline constexpr UINT IDS_CANNOT_START_LZ = 1011;
inline constexpr UINT IDS_COPYING_FILE = 1012;             // %d of %d: file number, file count
inline constexpr UINT IDS_CONFIRM_CANCEL = 1013;
inline constexpr UINT IDS_CANCELLED = 1014;
inline constexpr UINT IDS_CANNOT_ENTER_DIRECTORY = 1015;
inline constexpr UINT IDS_ROLLBACK = 1016;
inline constexpr UINT IDS_REMOVE_FILE = 1017;              // %s: the file
inline constexpr UINT IDS_REMOVE_DIRECTORY = 1018;         // %s: the installation directory
inline constexpr UINT IDS_DDE_NO_CALLBACK = 1020;
inline constexpr UINT IDS_DDE_NO_START = 1021;
inline constexpr UINT IDS_DDE_NO_END = 1022;
inline constexpr UINT IDS_NO_GROUP_CREATED = 1023;
inline constexpr UINT IDS_DDE_NO_STRING = 1024;
inline constexpr UINT IDS_DDE_NO_CONNECTION = 1025;
inline constexpr UINT IDS_NO_GROUP_NAME = 1026;
inline constexpr UINT IDS_NO_GROUP_PATH = 1027;
inline constexpr UINT IDS_NO_ITEM_ADDED = 1028;
inline constexpr UINT IDS_NO_ITEM_COUNT = 1029;
inline constexpr UINT IDS_NO_ITEM_CMDLINE = 1030;
inline constexpr UINT IDS_NO_ITEM_NAME = 1031;
inline constexpr UINT IDS_INSTALLED = 1032;
inline constexpr UINT IDS_NO_DIRECTORY = 1033;
inline constexpr UINT IDS_CORRUPTED_FILE = 1034;
inline constexpr UINT IDS_SETUP_DIRECTORY_IN_USE = 1035;

// The whole table, for registration with winlite::RegisterStringTable.
extern const std::span<const StringResource> kSetupStrings;
