#pragma once
// The driver of end-to-end tests: a real program started as its own process on the
// offscreen display, serving automation on a socket in a private folder, and the session
// that drives it. Throws DriverError (AutomationSession.h) on every failure.
//
//   ProgramDriver demo;                                   // makes the private folder
//   demo.Start(WINLITE_DEMO_PATH);                        // extra arguments, NAME=VALUE settings
//   const WindowInfo main = demo.WaitForWindow("Winlite Demo");
//   demo.Click(main.handle, 102);
//   demo.Type(main.handle, "hello");
//   demo.Idle();                                          // the program has handled it all
//   EXPECT_EQ(demo.Text(main.handle, 102), "HELLO");
//   demo.Click(main.handle, IDOK);
//   EXPECT_EQ(demo.WaitForExit(), 0);
//   EXPECT_EQ(demo.Output(), "Name: HELLO\n...");
//
// A program that starts another one (the help viewer) hands it the socket path with a
// suffix: AutomationSession viewer(game.SocketPath() + "-help") drives that one.

#include "automation/testing/AutomationSession.h"
#include "automation/testing/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace winlite::automation::testing {

namespace detail {
// Made before the session, whose socket lies in it.
struct DriverFolder {
    PrivateFolder folder{"winlite-driver"};
};
}  // namespace detail

class ProgramDriver : private detail::DriverFolder, public AutomationSession {
public:
    ProgramDriver();
    // Kills the program if it still runs; the folder goes with all it holds.
    ~ProgramDriver();

    // The private folder: the socket, the program's output, and room for the test's files
    // (a program folder, a settings folder).
    const std::filesystem::path& Folder() const { return folder.Path(); }

    // Starts the program with SDL_VIDEODRIVER=offscreen and WINLITE_AUTOMATION set to
    // SocketPath(); `environment` (NAME=VALUE) comes on top. One program per driver.
    void Start(const std::filesystem::path& program, const std::vector<std::string>& arguments = {},
               const std::vector<std::string>& environment = {});

    // The program's exit code (128 + a signal), or nullopt when it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool Running();
    // Sends `signal` (SIGTERM, a quit request) to the program; false when it has ended.
    bool Signal(int signal);
    // The most memory the program held, in kilobytes, once it has ended.
    long PeakMemoryKilobytes() const;
    // What the program wrote on its standard output and standard error so far.
    std::string Output() const;
    std::string Errors() const;

private:
    std::optional<ChildProcess> m_process;
};

}  // namespace winlite::automation::testing
