#pragma once
// The demo dialog opened without a modal loop: a window on the screen that a benchmark can
// paint at will, or keep while the program waits.

#include "DemoDlg.h"
#include "DemoResources.h"
#include "ui/dialogs/DialogLayout.h"

class COpenDemoDlg : public CDemoDlg {
public:
    bool Open()
    {
        const DialogTemplate* dialogTemplate = winlite::FindDialogTemplate(IDD_DEMO);
        if (dialogTemplate == nullptr)
            return false;
        CreateFromLayout(winlite::LayoutFromTemplate(*dialogTemplate), nullptr);
        SendMessage(WM_INITDIALOG);
        ShowWindow(SW_SHOW);
        return State().surface != nullptr;
    }
};
