#pragma once
// The installer's application object: runs the main dialog and, when the program ends,
// makes the drive that was current at start current again.

#include "SavedDrive.h"
#include "SetAsideFiles.h"
#include "ui/windows/WinApp.h"

class CSetupApp : public CWinApp {
public:
    CSetupApp();
    ~CSetupApp() override;
    // Names the application after [Setup] Caption, so that every message box carries it,
    // and runs the main dialog; answers FALSE, so that the program then ends.
    BOOL InitInstance() override;
    // A quit request from the system, in any state: a run under way deletes the file it is
    // writing and puts back the earlier files it set aside; the drive current at start is
    // current again; the program ends.
    [[noreturn]] void OnQuitRequest() override;
    // The display went away: a run under way gives back what it set aside and deletes the file
    // it was writing, as for a quit request, before the program ends with status 1.
    void OnDisplayLost() override;

    // The drive current at start, current again when the program ends; the directories stay
    // as the program left them.
    CSavedDrive m_savedDrive;
    // While a run's copy stage or rollback may have files to give back, what it set aside.
    CSetAsideFiles* m_pRunFiles = nullptr;
};

extern CSetupApp theApp;

// Everything the program registers at start: the string table, the dialog templates and
// the icons.
winlite::ProgramResources SetupResources();
