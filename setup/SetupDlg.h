#pragma once
// The installer's main dialog: the configured title and text, Description, Requirements,
// Setup (the installation run) and Exit.

#include "SetAsideFiles.h"
#include "base/CStringArray.h"
#include "ui/dialogs/Dialog.h"

class CSetupDlg : public CDialog {
public:
    explicit CSetupDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The Escape key never ends the dialog; the close box and Alt+F4 end it as Exit does.
    void OnCancel() override;
    // The installation run.
    void OnSetup();
    // Asks about each file a failed run created and deletes the ones the user lets go, putting
    // back the earlier file that one replaced; bAllLetGo tells whether that was every one.
    void RemoveCreatedFiles(const CStringArray& createdFiles, CSetAsideFiles& setAside, BOOL& bAllLetGo);
    void OnRequirements();
    void OnDescription();

    DECLARE_MESSAGE_MAP()
};
