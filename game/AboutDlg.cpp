/*
 * Shows the IDD_ABOUT dialog, centred once the base class has initialised it.
 */
#include "AboutDlg.h"

#include "res/Dialogs.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUT, pParent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}
