#include "CopyDlg.h"

#include "SetupIni.h"
#include "base/Ansi.h"
#include "base/CmdTarget.h"
#include "base/Number.h"
#include "base/Shell.h"
#include "dos/Directories.h"
#include "res/Dialogs.h"
#include "res/SetupStrings.h"
#include "ui/windows/Desktop.h"

#include <cstring>

namespace {

// During one file the windows are served at least this often (a desktop takes a window that
// does not answer its pings for some seconds for a hung one).
constexpr std::uint64_t kPaintPumpIntervalMs = 20;

// Whether an expanded name names a file in the installation directory itself: never empty,
// "." or "..", and without a backslash, a slash or a drive's colon that could lead elsewhere.
bool IsNameInDirectory(const char* name)
{
    return name[0] != '\0' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && std::strpbrk(name, "\\/:") == nullptr;
}

// A message of the string table that names a file.
CString MessageNaming(UINT idMessage, const CString& strPath)
{
    CString strMessage;
    strMessage.Format(idMessage, strPath.GetString());
    return strMessage;
}

void ClearOpenRecord(OFSTRUCT& record)
{
    std::memset(&record, 0, sizeof record);
    record.cBytes = sizeof record;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCopyDlg, CDialog)
    ON_COMMAND(IDC_COPY_FILES, OnCopyFiles)
END_MESSAGE_MAP()

CCopyDlg::CCopyDlg(const CString& strDestDir, CStringArray* pCreatedFiles, CSetAsideFiles* pSetAside, CWnd* pParent)
    : CDialog(IDD_COPY, pParent),
      m_nState(stateAllCopied),
      m_strDestDir(strDestDir),
      m_pCreatedFiles(pCreatedFiles),
      m_pSetAside(pSetAside)
{
}

CCopyDlg::~CCopyDlg() = default;

void CCopyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CCopyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(GetSetupIniString("Setup", "Caption"));
    PostMessage(WM_COMMAND, IDC_COPY_FILES, 0);
    return TRUE;
}

void CCopyDlg::OnCancel()
{
    if (AfxMessageBox(IDS_CONFIRM_CANCEL, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_nState = stateCancelled;
        CDialog::OnCancel();
    }
}

void CCopyDlg::PumpMessages()
{
    // A message taken after the cancel was confirmed is dropped.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && m_nState != stateCancelled) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void CCopyDlg::PumpPaintsOnly()
{
    winlite::Desktop& desktop = winlite::Desktop::Instance();
    const std::uint64_t now = desktop.Now();
    if (now - m_nLastPaintPump < kPaintPumpIntervalMs)
        return;
    m_nLastPaintPump = now;
    desktop.Backend().PollInput(desktop);
    for (CWnd* window : desktop.TopLevels())
        desktop.PaintWindow(window);
    desktop.RunPollHandlers();
}

void CCopyDlg::OnCopyFiles()
{
    m_pCreatedFiles->RemoveAll();
    const CString strCount = GetSetupIniString("Files", "Files");
    const std::int16_t nCount = strCount.IsEmpty() ? 0 : winlite::crt::atoi(strCount);
    if (nCount == 0) {
        AfxMessageBox(IDS_NO_FILES_VALUE, MB_ICONEXCLAMATION);
        m_nState = stateFailed;
        OnOK();
        return;
    }
    if (!LZStart()) {
        AfxMessageBox(IDS_CANNOT_START_LZ, MB_ICONEXCLAMATION);
        m_nState = stateFailed;
        OnOK();
        return;
    }

    LZSetProgressCallback([this] { PumpPaintsOnly(); });
    HFILE hSource = HFILE_ERROR;
    HFILE hDest = HFILE_ERROR;
    for (std::int16_t nFile = 1; nFile <= nCount; ++nFile) {  // a negative count copies nothing
        if (m_nState != stateAllCopied)
            break;
        PumpMessages();
        if (m_nState == stateCancelled || !CopyOneFile(nFile, nCount, hSource, hDest))
            break;
    }
    if (hSource != HFILE_ERROR)
        LZClose(hSource);
    if (hDest != HFILE_ERROR)
        LZClose(hDest);
    LZSetProgressCallback({});
    LZDone();
    OnOK();
}

BOOL CCopyDlg::CopyOneFile(std::int16_t nFile, std::int16_t nCount, HFILE& hSource, HFILE& hDest)
{
    // `message`: a string table id or a text.
    const auto fail = [this](const auto& message) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        m_nState = stateFailed;
        return FALSE;
    };

    CString strKey;
    strKey.Format("File%d", nFile);
    CString strValue = GetSetupIniString("Files", strKey);
    if (strValue.IsEmpty())
        return fail(IDS_FILES_NOT_LISTED);

    // The name is asked for as SETUP.INI writes it; the library looks it up in the setup
    // directory. A name that could lead out of the installation directory is refused.
    char szExpandedName[260];
    if (!GetExpandedName(strValue, szExpandedName) || !IsNameInDirectory(szExpandedName))
        return fail(IDS_NO_EXPANDED_NAME);

    CString strDest;
    strDest.Format("%s\\%s", static_cast<const char*>(m_strDestDir), szExpandedName);
    AnsiUpper(strDest.GetBuffer(0));
    strDest.ReleaseBuffer();
    // The earlier file goes aside rather than away, so that a run taken back can give it back.
    m_pSetAside->SetAside(strDest);
    m_pCreatedFiles->Add(strDest);

    CString strProgress;
    strProgress.Format(IDS_COPYING_FILE, static_cast<int>(nFile), static_cast<int>(nCount));
    SetDlgItemText(IDC_PROGRESS, strProgress);

    OFSTRUCT ofSource;
    OFSTRUCT ofDest;
    ClearOpenRecord(ofSource);
    ClearOpenRecord(ofDest);
    strValue = GetSetupDirectory() + strValue;
    hSource = LZOpenFile(strValue, &ofSource, OF_READ);
    if (hSource == HFILE_ERROR)
        return fail(MessageNaming(IDS_CANNOT_OPEN_SOURCE, strValue));
    hDest = LZOpenFile(strDest, &ofDest, OF_CREATE);
    if (hDest == HFILE_ERROR)
        return fail(MessageNaming(IDS_CANNOT_OPEN_DESTINATION, strDest));

    m_pSetAside->BeginWriting(strDest);
    const LONG lResult = CopyAndClose(hSource, hDest);
    if (lResult < 0)
        return fail(lResult == LZERROR_READ || lResult == LZERROR_UNKNOWNALG ? IDS_CORRUPTED_FILE : IDS_CANNOT_UNCOMPRESS);
    m_pSetAside->EndWriting();
    return TRUE;
}

LONG CCopyDlg::CopyAndClose(HFILE& hSource, HFILE& hDest)
{
    CWaitCursor wait;
    const LONG lResult = CopyLZFile(hSource, hDest);
    if (lResult < 0)
        return lResult;
    LZClose(hSource);
    hSource = HFILE_ERROR;
    // A destination whose close fails is not stored whole: a write failure like any other.
    const LONG lClosed = LZCloseFile(hDest);
    hDest = HFILE_ERROR;
    return lClosed < 0 ? lClosed : lResult;
}
