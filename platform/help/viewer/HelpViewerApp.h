#pragma once
// The help viewer program: `winlite-help [--command N] [--data N] [--owner X,Y,W,H]
// [--caption TEXT] FILE` shows the Help Topics of FILE until it is closed, or until the
// program that started it asks it to close (SIGTERM). SIGUSR1 brings its Help Topics back.
// Its messages bear the caption of the program that asked for help.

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

// SIGTERM and SIGUSR1 become requests that the Help Topics window takes from its timer.
// Installed before anything else, so that an early signal cannot end the viewer.
void InstallHelpViewerSignals();

class CHelpViewerApp : public CWinApp {
public:
    CHelpViewerApp();
    BOOL InitInstance() override;

    HelpViewerOptions m_options;
};
