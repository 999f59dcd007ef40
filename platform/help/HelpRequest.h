#pragma once
// The help request of the windowing layer: CWinApp::WinHelp starts our help viewer
// (winlite-help) for the help file, and HELP_QUIT closes it.

#include "help/ViewerProcess.h"
#include "ui/windows/WinTypes.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace winlite::help {

// The viewer program: `winlite-help` beside the running program, else the one of the build
// this library was built in (unless WINLITE_BUILD_HELP_VIEWER is 0). None when neither exists.
std::optional<std::filesystem::path> FindViewerProgram();
// The viewer program in `folder`, its name matched without regard to case (an installer
// writes it in capitals). None when there is none or it cannot be run.
std::optional<std::filesystem::path> FindViewerIn(const std::filesystem::path& folder);

// What WinHelp does with one request, on a viewer process of its own; tests give it a
// fake viewer program.
class HelpRequest {
public:
    using ProgramFinder = std::function<std::optional<std::filesystem::path>()>;
    explicit HelpRequest(ProgramFinder findProgram = FindViewerProgram);
    ~HelpRequest();
    HelpRequest(const HelpRequest&) = delete;
    HelpRequest& operator=(const HelpRequest&) = delete;

    // HELP_QUIT closes a running viewer (and answers TRUE); any other command starts the
    // viewer, or brings the running one to its Help Topics. FALSE when it cannot start.
    BOOL operator()(HWND owner, const char* helpFile, UINT command, DWORD data);

    ViewerProcess& Viewer() { return m_viewer; }

private:
    // When the viewer ends, the program's active window takes the keyboard back, as the
    // system hands it back to the owner (a display without a window manager does not).
    void WatchForTheViewersEnd();

    ProgramFinder m_findProgram;
    ViewerProcess m_viewer;
    int m_watchToken = 0;
};

// Makes CWinApp::WinHelp use the help viewer. A program calls it once at start.
void InstallHelpViewer();

}  // namespace winlite::help
