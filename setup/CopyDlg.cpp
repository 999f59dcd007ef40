#include "CopyDlg.h"

#include "SetupIni.h"
#include "base/Ansi.h"
#include "base/Number.h"
#include "base/Shell.h"
#include "dos/Directories.h"
#include "res/Dialogs.h"
#include "res/SetupStrings.h"

#include <cstring>

namespace {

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

CCopyDlg::CCopyDlg(const CString& strDestDir, CStringArray* pCreatedFiles, CWnd* pParent)
    : CDialog(IDD_COPY, pParent), m_nState(stateAllCopied), m_strDestDir(strDestDir), m_pCreatedFiles(pCreatedFiles)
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
    winlite::crt::remove(strDest);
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

    const LONG lResult = CopyLZFile(hSource, hDest);
    if (lResult < 0)
        return fail(lResult == LZERROR_READ || lResult == LZERROR_UNKNOWNALG ? IDS_CORRUPTED_FILE : IDS_CANNOT_UNCOMPRESS);
    LZClose(hSource);
    LZClose(hDest);
    hSource = HFILE_ERROR;
    hDest = HFILE_ERROR;
    return TRUE;
}
