#pragma once
// The target directory dialog: a drive from the drives that exist and a directory below its
// root, prefilled from [Setup] DefaultDirectory. OK accepts only a path that can be made
// absolute and is not the installer's own directory; the result is in m_szFullPath. Its
// commands are the dialog's own (OK, Cancel): it needs no message map of its own.

#include "ui/dialogs/Dialog.h"

class CDirectoryDlg : public CDialog {
public:
    explicit CDirectoryDlg(CWnd* pParent = nullptr);

    CString m_strDirectory;  // edit 1001
    CString m_strDrive;      // the selected item of list 1005: a letter, a colon, a backslash
    char m_szFullPath[260];  // the accepted absolute path, valid after IDOK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void FillDriveList();
    // Selects the whole directory entry and gives it the focus.
    void SelectDirectoryEntry();
};
