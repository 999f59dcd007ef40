#pragma once
// The installer's main dialog: the configured text, Description, Requirements, Setup, Exit.

#include "ui/dialogs/Dialog.h"

class CSetupDlg : public CDialog {
public:
    explicit CSetupDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void OnCancel() override;
    // The installation run.
    void OnSetup();
    void OnRequirements();
    void OnDescription();

    DECLARE_MESSAGE_MAP()
};
