/*
 * Turns the group and item entries of the setup ini into bracketed command strings and has Program
 * Manager execute them over DDE. RunProgmanStage keeps one client object on its stack, so the
 * library's instance lasts exactly as long as the stage. Commands go through Execute, which
 * reports a missing string handle or connection itself. CreateGroup and AddItem decide which
 * refusals count, and record those in m_bError to stop the item loop.
 */
#include "ProgmanDde.h"

#include "SetupIni.h"
#include "res/SetupStrings.h"

#include "base/CmdTarget.h"
#include "base/Number.h"
#include "base/Shell.h"
#include "base/Ansi.h"
#include "ui/windows/WinApp.h"

namespace {

const char kProgman[] = "PROGMAN";
constexpr DWORD kTimeoutMs = 10000;

}  // namespace

CProgmanDde::CProgmanDde() : m_bError(FALSE), m_lpfnCallback(nullptr), m_idInst(0)
{
    // The callback pointer has to exist before DdeInitialize, which registers it; without one the
    // library is not started at all.
    m_lpfnCallback = MakeProcInstance(reinterpret_cast<FARPROC>(DdeCallback), AfxGetInstanceHandle());
    if (m_lpfnCallback == nullptr) {
        m_bError = TRUE;
        AfxMessageBox(IDS_DDE_NO_CALLBACK);
        return;
    }
    // m_idInst must be 0 on entry to ask for a new instance; the call returns 0 on success and
    // leaves the instance id there.
    if (DdeInitialize(&m_idInst, reinterpret_cast<PFNCALLBACK>(m_lpfnCallback), APPCMD_CLIENTONLY, 0) != 0) {
        m_bError = TRUE;
        AfxMessageBox(IDS_DDE_NO_START);
    }
}

CProgmanDde::~CProgmanDde()
{
    // The library goes first, since it holds the callback pointer until it is shut down.
    if (!DdeUninitialize(m_idInst)) {
        m_bError = TRUE;
        AfxMessageBox(IDS_DDE_NO_END);
    }
    if (m_lpfnCallback != nullptr)
        FreeProcInstance(m_lpfnCallback);
}

void CProgmanDde::CreateGroup(const CString& strName, const CString& strPath)
{
    CString strCommand;
    strCommand.Format("[CreateGroup(%s, %s)]", strName.GetString(), strPath.GetString());
    if (!Execute(strCommand)) {
        m_bError = TRUE;
        AfxMessageBox(IDS_NO_GROUP_CREATED);
    }
    strCommand.Format("[ShowGroup(%s, 1)]", strName.GetString());
    Execute(strCommand);
}

void CProgmanDde::AddItem(const CString& strCmdLine, const CString& strName, const CString& strDirectory)
{
    CString strCommand;
    // Removing an item of the same name first keeps a repeated installation from adding a
    // duplicate. On a first run there is nothing to remove, so a refusal is ignored.
    strCommand.Format("[DeleteItem(%s)]", strName.GetString());
    Execute(strCommand);
    strCommand.Format("[AddItem(%s, %s, %s, %s)]", strCmdLine.GetString(), strName.GetString(), strCmdLine.GetString(),
                      strDirectory.GetString());
    if (!Execute(strCommand)) {
        m_bError = TRUE;
        AfxMessageBox(IDS_NO_ITEM_ADDED);
    }
}

BOOL CProgmanDde::Execute(const CString& strCommand)
{
    HSZ hszProgman = DdeCreateStringHandle(m_idInst, kProgman, CP_WINANSI);
    if (hszProgman == nullptr) {
        AfxMessageBox(IDS_DDE_NO_STRING);
        return FALSE;
    }
    // Connecting may start Program Manager and wait for it; the wait cursor shows meanwhile,
    // and while the command waits for its answer, but never over a message.
    HCONV hConv = nullptr;
    {
        CWaitCursor wait;
        hConv = DdeConnect(m_idInst, hszProgman, hszProgman, nullptr);
    }
    if (hConv == nullptr) {
        AfxMessageBox(IDS_DDE_NO_CONNECTION);
        DdeFreeStringHandle(m_idInst, hszProgman);
        return FALSE;
    }
    // The command goes with its terminating zero byte.
    BOOL bResult = FALSE;
    {
        CWaitCursor wait;
        // For "[ShowGroup(Tools, 1)]", 21 characters, 22 bytes are sent. An execute transaction
        // yields no data to free, just nonzero on success; a refusal or timeout gives FALSE
        // without a message here.
        bResult = DdeClientTransaction(reinterpret_cast<const BYTE*>(strCommand.GetString()),
                                       static_cast<DWORD>(strCommand.GetLength() + 1), hConv, nullptr, CF_TEXT,
                                       XTYP_EXECUTE, kTimeoutMs, nullptr) != nullptr;
    }
    DdeDisconnect(hConv);
    DdeFreeStringHandle(m_idInst, hszProgman);
    return bResult;
}

HDDEDATA CProgmanDde::DdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD)
{
    return nullptr;
}

void RunProgmanStage(const CString& strInstallDir)
{
    CProgmanDde dde;
    if (dde.m_bError)
        return;

    const CString strGroupName = GetSetupIniString("Group", "Name");
    if (strGroupName.IsEmpty())
        AfxMessageBox(IDS_NO_GROUP_NAME);
    const CString strGroupPath = GetSetupIniString("Group", "Path");
    if (strGroupPath.IsEmpty())
        AfxMessageBox(IDS_NO_GROUP_PATH);
    if (!strGroupName.IsEmpty() && !strGroupPath.IsEmpty())
        dde.CreateGroup(strGroupName, strGroupPath);

    const CString strItems = GetSetupIniString("Items", "Items");
    const int nItems = strItems.IsEmpty() ? 0 : winlite::crt::atoi(strItems);
    if (nItems == 0)
        AfxMessageBox(IDS_NO_ITEM_COUNT);

    // Keys count from 1: with Items=2 the loop reads CmdLine1, Name1, CmdLine2 and Name2. An
    // incomplete entry is reported and skipped, while a failed group or item creation ends the
    // loop.
    for (int i = 1; !dde.m_bError && i <= nItems; ++i) {
        CString strKey;
        strKey.Format("CmdLine%d", i);
        CString strCmdLine = GetSetupIniString("Items", strKey);
        if (strCmdLine.IsEmpty()) {
            AfxMessageBox(IDS_NO_ITEM_CMDLINE);
        } else {
            CString strFull = strInstallDir + "\\" + strCmdLine;
            // Uppercased in place: C:\APP and app.exe give C:\APP\APP.EXE.
            AnsiUpper(strFull.GetBuffer(strFull.GetLength()));
            strFull.ReleaseBuffer();
            strCmdLine = strFull;
        }
        strKey.Format("Name%d", i);
        const CString strName = GetSetupIniString("Items", strKey);
        if (strName.IsEmpty())
            AfxMessageBox(IDS_NO_ITEM_NAME);
        if (!strCmdLine.IsEmpty() && !strName.IsEmpty())
            dde.AddItem(strCmdLine, strName, strInstallDir);
    }

    if (!dde.m_bError)
        AfxMessageBox(IDS_INSTALLED, MB_OK | MB_ICONINFORMATION);
}
