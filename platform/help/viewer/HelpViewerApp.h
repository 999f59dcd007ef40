#pragma once
// The help viewer program: `winlite-help [--command N] [--data N] [--owner X,Y,W,H]
// [--caption TEXT] FILE` shows the Help Topics of FILE until it is closed, or until the
// program that started it asks it to close (SIGTERM). SIGUSR1 brings its Help Topics back.
// Its messages bear the caption of the program that asked for help.

#include "help/viewer/ViewerRequests.h"
#include "ui/windows/WinApp.h"

#include <optional>
#include <string>

struct HelpViewerOptions {
    std::string helpFile;
    UINT command = 0;
    DWORD data = 0;
    std::optional<CRect> ownerRect;
    std::string caption;
};

// Reads the command line; none when it is not understood.
std::optional<HelpViewerOptions> ParseHelpViewerArguments(int argc, char** argv);

class CHelpViewerApp : public CWinApp {
public:
    CHelpViewerApp();
    BOOL InitInstance() override;

    HelpViewerOptions m_options;
    // Made with the application, before anything else, so that no early request ends it.
    ViewerRequests m_requests;
};
