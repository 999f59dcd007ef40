#include "DirectoryDlg.h"
#include "SetupDlg.h"

// The installation run: until it is built, Setup asks for the target directory only.
void CSetupDlg::OnSetup()
{
    CDirectoryDlg dialog;
    dialog.DoModal();
}
