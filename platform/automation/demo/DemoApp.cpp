/*
 * Does its work inside InitInstance: the dialog's members are read after DoModal answered IDOK,
 * and the output is flushed before FALSE is returned.
 */
#include "DemoApp.h"

#include "DemoDlg.h"

#include <cstdio>

BOOL CDemoApp::InitInstance()
{
    SetDialogBkColor();
    CDemoDlg dialog;
    m_pMainWnd = &dialog;
    if (dialog.DoModal() == IDOK) {
        std::printf("Name: %s\nColour: %s\n", static_cast<const char*>(dialog.m_strName),
                    static_cast<const char*>(dialog.m_strColour));
    } else {
        std::printf("Cancelled\n");
    }
    std::fflush(stdout);
    m_pMainWnd = nullptr;
    return FALSE;
}
