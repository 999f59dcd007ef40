#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace winlite::help {

// What the help viewer is started with:
// `PROGRAM [--command N] [--data N] [--owner X,Y,W,H] [--caption TEXT] FILE`.
struct ViewerLaunch {
    std::filesystem::path program;
    std::filesystem::path helpFile;
    unsigned command = 0;
    unsigned long data = 0;
    std::string ownerPlacement;  // "X,Y,W,H" of the owner window on the screen, or empty
    std::string caption;         // the asking program's name, for the viewer's messages, or empty
};

// The one help viewer process of a program. Starting never waits for the viewer, and a
// viewer that ends, by itself or when told to, is reaped at once, so none is left a zombie.
class ViewerProcess {
public:
    ViewerProcess() = default;
    ViewerProcess(const ViewerProcess&) = delete;
    ViewerProcess& operator=(const ViewerProcess&) = delete;
    // A viewer still open stays open when the program ends, as a system viewer would.
    ~ViewerProcess() = default;

    // Starts the viewer, or brings the running one back to its Help Topics when it shows
    // the same file (a viewer of another file is closed first). False when it cannot start.
    bool Show(const ViewerLaunch& launch);
    // Asks a running viewer to close; returns at once.
    void Quit();
    bool IsRunning() const;
    // For tests and benchmarks: waits until the viewer has ended and been reaped.
    bool WaitForExit(std::chrono::milliseconds timeout) const;
    // Process id of the running viewer, or 0.
    int Pid() const;
    // A file that becomes readable once the viewer has ended and been reaped, for a loop
    // that sleeps until then; -1 when no viewer was started.
    int EndedFd() const;

private:
    struct Child;
    bool Start(const ViewerLaunch& launch);

    std::shared_ptr<Child> m_child;
    std::filesystem::path m_helpFile;
};

// The environment the viewer gets: the program's own, with an automation socket path
// (WINLITE_AUTOMATION) turned into PATH-help so that both serve side by side.
std::vector<std::string> ViewerEnvironment(char** environment);

}  // namespace winlite::help
