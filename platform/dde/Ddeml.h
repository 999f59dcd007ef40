#pragma once
// The client calls of the DDE management library, as programs of the framework use them.
//
// A service is a program that listens on a private socket of the user's runtime folder
// (`$XDG_RUNTIME_DIR/winlite/NAME`); a conversation is one connection to it, and an execute
// transaction is one request and its acknowledgement within the caller's time-out. When
// nobody serves a name and an activation file `winlite/services/NAME` lies in the user's or
// the system's data folders, DdeConnect starts the program it names and connects to it.
// While a call waits, the program's windows keep being painted (see base/Wait.h).

#include "base/Types.h"

using HCONV = struct HCONV__*;
using HSZ = struct HSZ__*;
using HDDEDATA = struct HDDEDATA__*;
struct CONVCONTEXT;

using FARPROC = void (*)();
using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 DWORD data1, DWORD data2);

// Code pages of string handles.
inline constexpr int CP_WINANSI = 1004;
// DdeInitialize: the program only starts conversations.
inline constexpr DWORD APPCMD_CLIENTONLY = 0x00000010;
// Transaction types and clipboard formats.
inline constexpr UINT XTYP_EXECUTE = 0x4050;
inline constexpr UINT CF_TEXT = 1;
// Status bits of a transaction's result word.
inline constexpr DWORD DDE_FACK = 0x8000;
inline constexpr DWORD DDE_FBUSY = 0x4000;

// DdeGetLastError codes.
inline constexpr UINT DMLERR_NO_ERROR = 0;
inline constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
inline constexpr UINT DMLERR_DLL_USAGE = 0x4004;
inline constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
inline constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
inline constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
inline constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400a;
inline constexpr UINT DMLERR_REENTRANCY = 0x400d;
inline constexpr UINT DMLERR_SERVER_DIED = 0x400e;
inline constexpr UINT DMLERR_SYS_ERROR = 0x400f;

// The procedure instance of a callback: the procedure itself here (null stays null).
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedure);

// Registers the program with the library; only APPCMD_CLIENTONLY is supported. Answers
// DMLERR_NO_ERROR and the instance in *instance, or an error code.
UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);
// Ends the registration with every conversation and string handle of the instance. FALSE for
// an instance that is not registered (0 included).
BOOL DdeUninitialize(DWORD instance);
UINT DdeGetLastError(DWORD instance);

// String handles compare without regard to case. Only CP_WINANSI is supported.
HSZ DdeCreateStringHandle(DWORD instance, const char* text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ handle);

// Connects to the service's program (starting it through its activation file when needed).
// Null when nobody serves it, when its program does not come up within the connect time-out,
// and when the socket belongs to another user. The context must be null.
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context);
BOOL DdeDisconnect(HCONV conversation);

// Synchronous XTYP_EXECUTE: sends `length` bytes of `data` and waits at most `timeoutMs` for
// the server's acknowledgement. Answers non-null when the server accepted the command; null
// when it refused it, did not answer in time (the conversation is then unusable), or left.
// *result, when given, receives DDE_FACK for an accepted command, else 0.
HDDEDATA DdeClientTransaction(const BYTE* data, DWORD length, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result);

namespace winlite::dde {

// How long DdeConnect waits for a service's program to come up after starting it.
inline constexpr DWORD kConnectTimeoutMs = 10000;

}  // namespace winlite::dde
