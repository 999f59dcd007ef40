#pragma once
// The installer's application object: runs the main dialog and, when the program ends,
// makes the drive that was current at start current again.

#include "ui/windows/WinApp.h"

#include <cstdint>

class CSetupApp : public CWinApp {
public:
    // Notes the current drive.
    CSetupApp();
    // Makes the noted drive current again; the directories stay as the program left them.
    ~CSetupApp() override;
    // Names the application after [Setup] Caption, so that every message box carries it,
    // and runs the main dialog; answers FALSE, so that the program then ends.
    BOOL InitInstance() override;

    std::uint16_t m_nSavedDrive;  // 1 for A:
};

extern CSetupApp theApp;

// Everything the program registers at start: the string table, the dialog templates and
// the icons.
winlite::ProgramResources SetupResources();
