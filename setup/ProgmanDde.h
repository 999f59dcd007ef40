#pragma once
// The Program Manager stage: the group and the items of SETUP.INI, created through DDE
// execute commands sent to Program Manager, each command in a conversation of its own.

#include "base/CString.h"
#include "dde/Ddeml.h"

// The DDE client of the stage: it holds the library's instance and sends one command at a
// time. Every failed step that ends the stage sets m_bError, which is never cleared.
class CProgmanDde {
public:
    CProgmanDde();
    ~CProgmanDde();
    CProgmanDde(const CProgmanDde&) = delete;
    CProgmanDde& operator=(const CProgmanDde&) = delete;

    // Sends the group creation command, then the show command.
    void CreateGroup(const CString& strName, const CString& strPath);
    // Sends the item removal command, then the item addition command.
    void AddItem(const CString& strCmdLine, const CString& strName, const CString& strDirectory);
    // Sends one command in a conversation of its own; TRUE when Program Manager carried it out.
    BOOL Execute(const CString& strCommand);

    static HDDEDATA DdeCallback(UINT wType, UINT wFmt, HCONV hConv, HSZ hsz1, HSZ hsz2, HDDEDATA hData,
                                DWORD dwData1, DWORD dwData2);

    BOOL m_bError;
    FARPROC m_lpfnCallback;
    DWORD m_idInst;
};

// Creates and shows the configured group, adds the items, and reports the outcome.
void RunProgmanStage(const CString& strInstallDir);
