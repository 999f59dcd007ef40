#pragma once
// The installer's application object: runs the main dialog and, when the program ends,
// makes the drive that was current at start current again.

#include "ui/windows/WinApp.h"

class CSetupApp : public CWinApp {
public:
    CSetupApp();
    ~CSetupApp() override;
    BOOL InitInstance() override;

    unsigned short m_nSavedDrive;
};

extern CSetupApp theApp;

// Everything the program registers at start: the string table, the dialog templates and
// the icons.
winlite::ProgramResources SetupResources();
