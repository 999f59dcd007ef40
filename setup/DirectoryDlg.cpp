#include "DirectoryDlg.h"

#include "SavedDrive.h"
#include "SetupIni.h"
#include "base/Ascii.h"
#include "base/Shell.h"
#include "dos/Directories.h"
#include "dos/Drives.h"
#include "dos/FullPath.h"
#include "dos/StringCase.h"
#include "res/Dialogs.h"
#include "res/SetupStrings.h"

#include <cstdio>

namespace {

constexpr int kMaxDirectoryChars = 256;
constexpr unsigned kDriveC = 3;

// The text without any of its white space (tab, LF, VT, FF, CR and space), wherever it stands.
CString WithoutWhiteSpace(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!winlite::IsTrimmedSpace(text[i]))
            result += text[i];
    }
    return result;
}

}  // namespace

CDirectoryDlg::CDirectoryDlg(CWnd* pParent) : CDialog(IDD_DIRECTORY, pParent), m_szFullPath{}
{
    m_strDirectory = GetSetupIniString("Setup", "DefaultDirectory");
}

void CDirectoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DIRECTORY, m_strDirectory);
    DDV_MaxChars(pDX, m_strDirectory, kMaxDirectoryChars);
    DDX_CBString(pDX, IDC_DRIVE, m_strDrive);
}

BOOL CDirectoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetSetupIniString("Setup", "Caption"));
    SetDlgItemText(IDC_DIRECTORY_PROMPT, GetSetupIniString("Setup", "DirectoryPrompt"));
    CenterWindow();
    FillDriveList();
    return TRUE;
}

// A drive exists when selecting it makes it the current drive. C: is selected, else the drive
// with the lowest letter; the current drive is the same afterwards.
void CDirectoryDlg::FillDriveList()
{
    CSavedDrive savedDrive;
    unsigned drives = 0;
    int selected = 0;
    for (unsigned drive = 1; drive <= 26; ++drive) {
        unsigned current = 0;
        winlite::crt::_dos_setdrive(drive, &drives);
        winlite::crt::_dos_getdrive(&current);
        if (current != drive)
            continue;
        char text[4];
        std::snprintf(text, sizeof text, "%c:\\", static_cast<char>(drive + 64));
        SendDlgItemMessage(IDC_DRIVE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (drive == kDriveC)
            selected = static_cast<int>(SendDlgItemMessage(IDC_DRIVE, CB_GETCOUNT)) - 1;
    }
    SendDlgItemMessage(IDC_DRIVE, CB_SETCURSEL, static_cast<WPARAM>(selected));
}

void CDirectoryDlg::SelectDirectoryEntry()
{
    SendDlgItemMessage(IDC_DIRECTORY, EM_SETSEL, 0, -1);
    GetDlgItem(IDC_DIRECTORY)->SetFocus();
}

void CDirectoryDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;  // the framework has shown its message and put the focus into the entry

    m_strDirectory = WithoutWhiteSpace(m_strDirectory);
    if (m_strDirectory.IsEmpty()) {
        AfxMessageBox(IDS_NO_DIRECTORY, MB_ICONEXCLAMATION);
        SelectDirectoryEntry();
        return;
    }

    const CString joined = m_strDrive + m_strDirectory;
    if (!winlite::crt::_fullpath(m_szFullPath, joined, sizeof m_szFullPath)) {
        SelectDirectoryEntry();
        CString message;
        message.Format(IDS_INVALID_DIRECTORY, joined.GetString());
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return;
    }

    // The installer's own directory is refused, by its name in any case and, since the copy
    // would overwrite the files it is about to read, by any other name of the same folder
    // (another drive, a symbolic link).
    const CString setupDirectory = GetSetupDirectory();
    char szSetupPath[260];
    if (!setupDirectory.IsEmpty() && winlite::crt::_fullpath(szSetupPath, setupDirectory, sizeof szSetupPath)
        && (winlite::crt::_strcmpi(m_szFullPath, szSetupPath) == 0 || winlite::dos::IsSameHostFile(m_szFullPath, szSetupPath))) {
        SelectDirectoryEntry();
        AfxMessageBox(IDS_SETUP_DIRECTORY_IN_USE, MB_ICONEXCLAMATION);
        return;
    }

    CDialog::OnOK();
}
