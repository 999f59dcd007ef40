#include "SetupDlg.h"

#include "SetupIni.h"
#include "base/Shell.h"
#include "res/Dialogs.h"

BEGIN_MESSAGE_MAP(CSetupDlg, CDialog)
    ON_BN_CLICKED(IDC_SETUP, OnSetup)
    ON_BN_CLICKED(IDC_REQUIREMENTS, OnRequirements)
    ON_BN_CLICKED(IDC_DESCRIPTION, OnDescription)
END_MESSAGE_MAP()

CSetupDlg::CSetupDlg(CWnd* pParent) : CDialog(IDD_SETUP, pParent) {}

BOOL CSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(GetSetupIniString("Setup", "Caption"));
    SetDlgItemText(IDC_MAIN_TEXT, GetSetupIniString("Setup", "MainDialogText"));
    return TRUE;
}

void CSetupDlg::OnCancel() { OnOK(); }

void CSetupDlg::OnRequirements() { AfxMessageBox(GetSetupIniString("Setup", "Requirements"), MB_ICONINFORMATION); }

void CSetupDlg::OnDescription() { AfxMessageBox(GetSetupIniString("Setup", "Description"), MB_ICONINFORMATION); }
