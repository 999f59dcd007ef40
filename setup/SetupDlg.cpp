/*
 * Fills the main dialog from SETUP.INI and shows the configured texts on request; the message map
 * also binds the button that starts the installation run.
 */
#include "SetupDlg.h"

#include "SetupIni.h"
#include "base/Shell.h"
#include "res/Dialogs.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/WinApp.h"

BEGIN_MESSAGE_MAP(CSetupDlg, CDialog)
    ON_BN_CLICKED(IDC_SETUP, OnSetup)
    ON_BN_CLICKED(IDC_REQUIREMENTS, OnRequirements)
    ON_BN_CLICKED(IDC_DESCRIPTION, OnDescription)
END_MESSAGE_MAP()

CSetupDlg::CSetupDlg(CWnd* pParent) : CDialog(IDD_SETUP, pParent) {}

void CSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // The icon is set on the window class, so it applies to every window of that class.
    SetClassWord(m_hWnd, GCW_HICON, LoadIcon(AfxGetInstanceHandle(), "ICON"));
    SetWindowText(GetSetupIniString("Setup", "Caption"));
    SetDlgItemText(IDC_MAIN_TEXT, GetSetupIniString("Setup", "MainDialogText"));
    return TRUE;
}

void CSetupDlg::OnCancel()
{
    // A cancel request while Escape is down, or for the press of Escape being handled, came
    // from that key: the dialog stays.
    if (GetAsyncKeyState(VK_ESCAPE) & 0x8001)
        return;
    // Closes with IDOK, a result InitInstance does not look at.
    OnOK();
}

// The text is read again at each click.
void CSetupDlg::OnRequirements()
{
    AfxMessageBox(GetSetupIniString("Setup", "Requirements"), MB_ICONINFORMATION | MB_OK);
}

void CSetupDlg::OnDescription()
{
    AfxMessageBox(GetSetupIniString("Setup", "Description"), MB_ICONINFORMATION | MB_OK);
}
