#pragma once
// The LZ expansion library: it expands files compressed in the SZDD format and copies other
// files unchanged, through handles of its own.
//
//     LZStart();                                      // once for a series of copies
//     HFILE source = LZOpenFile(path, &ofSource, OF_READ);
//     HFILE destination = LZOpenFile(target, &ofDestination, OF_CREATE);
//     LONG written = CopyLZFile(source, destination);  // the byte count, or an LZERROR_ code
//     LZClose(source);
//     LONG closed = LZCloseFile(destination);         // 0, or LZERROR_WRITE
//     LZDone();
//
// Paths are DOS paths. The library is used from one thread.

#include "base/Types.h"

#include <functional>

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// LZOpenFile styles. The share modes are accepted and have no effect.
inline constexpr WORD OF_READ = 0x0000;
inline constexpr WORD OF_WRITE = 0x0001;
inline constexpr WORD OF_READWRITE = 0x0002;
inline constexpr WORD OF_SHARE_COMPAT = 0x0000;
inline constexpr WORD OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr WORD OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr WORD OF_SHARE_DENY_READ = 0x0030;
inline constexpr WORD OF_SHARE_DENY_NONE = 0x0040;
inline constexpr WORD OF_CREATE = 0x1000;

// The results of CopyLZFile that are not byte counts.
inline constexpr LONG LZERROR_BADINHANDLE = -1;   // the source is not an open handle for reading
inline constexpr LONG LZERROR_BADOUTHANDLE = -2;  // the destination is not an open handle for writing
inline constexpr LONG LZERROR_READ = -3;          // the source cannot be read, or is damaged
inline constexpr LONG LZERROR_WRITE = -4;         // the destination cannot be written (a full disk, say)
inline constexpr LONG LZERROR_GLOBALLOC = -5;     // no memory for the work
inline constexpr LONG LZERROR_GLOBLOCK = -6;
inline constexpr LONG LZERROR_BADVALUE = -7;      // the same handle as source and destination
inline constexpr LONG LZERROR_UNKNOWNALG = -8;    // compressed by a method this library lacks

inline constexpr int OFS_MAXPATHNAME = 128;

// What LZOpenFile tells of the file it opened, or of why it could not.
struct OFSTRUCT {
    BYTE cBytes;      // the size of the structure, 136
    BYTE fFixedDisk;  // nonzero: the file is on a fixed disk
    WORD nErrCode;    // 0, or the DOS error code of a failed open (2 file not found, 3 path
                      // not found, 4 too many open files, 5 access denied)
    WORD Reserved1;
    WORD Reserved2;
    char szPathName[OFS_MAXPATHNAME];  // the path, cut to 127 characters
};
static_assert(sizeof(OFSTRUCT) == 136);

// Readies the library for a series of CopyLZFile calls: it takes the work memory once for
// all of them. Nonzero when ready; 0 when the memory cannot be had. Calls nest; each needs
// its LZDone.
int LZStart();
// Gives back what LZStart took.
void LZDone();

// Writes into `buffer` (MAX_PATH bytes) the name that `source` has once expanded and answers
// nonzero: for a compressed file the name by the naming rule (lz/ExpandedName.h) from the
// character its header recorded, for any other file (or none) the name itself. A name without
// a drive or a leading backslash is looked up in the running program's folder, and is
// answered without that folder in front. 0 (and an empty buffer) when the name does not fit.
int GetExpandedName(LPCSTR source, LPSTR buffer);

// Opens a file: OF_READ for reading (compressed or not), OF_CREATE to create it empty (an
// existing one is emptied), OF_WRITE or OF_READWRITE to open an existing one. Fills
// *reOpenBuf (when given) and answers a handle, or HFILE_ERROR when the file cannot be opened.
HFILE LZOpenFile(LPCSTR fileName, OFSTRUCT* reOpenBuf, WORD style);

// Copies the source from where it stands to the destination, expanding SZDD data, and gives
// the destination the source's permission bits less the umask. Answers the number of bytes
// written (2^31 - 1 for 2 GiB and more) or a negative LZERROR_ code: LZERROR_READ for a
// source that cannot be read or is damaged (cut short anywhere, or a header's length larger
// than its data can give), LZERROR_UNKNOWNALG for an unknown compression mode, LZERROR_WRITE
// when the destination takes no more or refuses its permission bits. The destination may
// hold part of the data after a failure. Works with or without LZStart.
LONG CopyLZFile(HFILE source, HFILE destination);

// Closes a handle of LZOpenFile; any other number is ignored.
void LZClose(HFILE file);
// Closes a handle of LZOpenFile as LZClose does, and answers whether what was written through
// it is stored: 0, or LZERROR_WRITE when the system reports a failure of the close (data it
// could not write out). LZERROR_BADOUTHANDLE for a number that is no open handle.
LONG LZCloseFile(HFILE file);

// Called from inside CopyLZFile after each block it moves (some hundred KiB), so that a
// program with windows keeps them answering during one long file; empty for none. The call
// must not use the library's handles.
using LZProgressCallback = std::function<void()>;
void LZSetProgressCallback(LZProgressCallback callback);
