#pragma once
// The installer's application object: runs the main dialog and, when the program ends,
// makes the drive that was current at start current again.

#include "SavedDrive.h"
#include "ui/windows/WinApp.h"

class CSetupApp : public CWinApp {
public:
    CSetupApp();
    ~CSetupApp() override;
    // Names the application after [Setup] Caption, so that every message box carries it,
    // and runs the main dialog; answers FALSE, so that the program then ends.
    BOOL InitInstance() override;

    // The drive current at start, current again when the program ends; the directories stay
    // as the program left them.
    CSavedDrive m_savedDrive;
};

extern CSetupApp theApp;

// Everything the program registers at start: the string table, the dialog templates and
// the icons.
winlite::ProgramResources SetupResources();
