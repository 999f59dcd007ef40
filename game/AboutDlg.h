#pragma once
// The About box: the program's name, version and icon.

#include "ui/dialogs/Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
};
