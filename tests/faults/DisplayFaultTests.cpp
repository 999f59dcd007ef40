// Each program without a display: with none to open it says so and ends with status 1 instead of
// running unseen; on an X display that goes away under it (the X server ends) it ends at once
// with status 1 and says why, instead of waiting for ever on the lost connection, and the
// game's word file stays as it was.

#include "FaultEnvironment.h"

#include "automation/testing/Poll.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::testing::ChildProcess;
using winlite::automation::testing::PrivateFolder;
using winlite::automation::testing::ProcessOptions;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::ProgramDriver;
using winlite::faults::ReadFile;
using winlite::faults::WriteFile;

// An X server of its own: DISPLAY=:N for the programs.
class XServer {
public:
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output, here a file. "99" and a newline become "DISPLAY=:99".
    XServer()
    {
        ProcessOptions options;
        options.arguments = {WINLITE_XVFB, "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"};
        options.output = m_folder.Path() / "display";
        options.errors = m_folder.Path() / "xvfb.log";
        m_process.emplace(options);
        // The newline shows that the number is complete; without waiting for it, "12" could be
        // read as "1".
        PollUntil([&] { return ReadFile(options.output).find('\n') != std::string::npos; }, 5s);
        const std::string number = ReadFile(options.output);
        // This test settles whether the wait succeeded, so a server that never reported ends in an
        // exception with its log.
        if (number.find('\n') == std::string::npos)
            throw std::runtime_error("Xvfb did not start: " + ReadFile(options.errors));
        display = "DISPLAY=:" + number.substr(0, number.find('\n'));
    }

    void End() { m_process->Stop(); }

    std::string display;

private:
    // Declared before the process so that it is destroyed after it: the server's output files lie
    // in this folder.
    PrivateFolder m_folder{"winlite-xserver"};
    std::optional<ChildProcess> m_process;
};

struct ProgramCase {
    const char* name;
    const char* binary;
    const char* caption;
    const char* dataFile;  // beside the program
    const char* data;
};

// GoogleTest prints a parameter through this operator, so a failure shows the row's name.
std::ostream& operator<<(std::ostream& out, const ProgramCase& row) { return out << row.name; }

struct Program {
    const char* name;
    const char* binary;
    std::vector<std::string> arguments;
};

std::ostream& operator<<(std::ostream& out, const Program& row) { return out << row.name; }

class NoDisplay : public testing::TestWithParam<Program> {};

TEST_P(NoDisplay, SaysSoAndEndsWithStatusOne)
{
    const Program& row = GetParam();
    ProgramDriver driver;
    // The empty values leave SDL without a chosen driver and without an X or Wayland display to
    // connect to.
    driver.Start(row.binary, row.arguments, {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(driver.WaitForExit(5s), 1);
    // The comparison is exact, so any further line on the error stream fails the test too. The
    // message starts with the program's file name without its folder.
    EXPECT_EQ(driver.Errors(), fs::path(row.binary).filename().string() + ": cannot open a display\n");
    EXPECT_EQ(driver.Output(), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, NoDisplay,
                         testing::Values(Program{"game", DIALWD_BINARY, {}}, Program{"setup", SETUP_BINARY, {}},
                                         Program{"help_viewer", HELP_VIEWER_BINARY, {"C:\\DIALWD.HLP"}}),
                         [](const testing::TestParamInfo<Program>& row) { return std::string(row.param.name); });

class LostDisplay : public testing::TestWithParam<ProgramCase> {};

TEST_P(LostDisplay, EndsTheProgramAtOnceWithStatusOne)
{
    const ProgramCase& row = GetParam();
    ProgramDriver driver;
    const fs::path folder = driver.Folder() / "program";
    fs::create_directories(folder);
    // The program runs from a copy, so its data file can lie beside it in the driver's own folder.
    fs::copy_file(row.binary, folder / fs::path(row.binary).filename());
    WriteFile(folder / row.dataFile, row.data);
    XServer server;
    driver.Start(folder / fs::path(row.binary).filename(), {},
                 {server.display, "SDL_VIDEODRIVER=x11", "XDG_CONFIG_HOME=" + (driver.Folder() / "config").string()});
    // The window must be up and the program idle before the server ends; earlier, the program
    // would meet a display it can't open instead of one that it loses.
    driver.WaitForWindow(row.caption);
    driver.Idle();

    server.End();
    EXPECT_EQ(driver.WaitForExit(5s), 1);
    // Searched for rather than compared whole, because other messages may surround it when the
    // connection breaks.
    EXPECT_NE(driver.Errors().find("the connection to the display was lost"), std::string::npos) << driver.Errors();
    // The data file must be the same byte for byte after the sudden end.
    EXPECT_EQ(ReadFile(folder / row.dataFile), row.data);
}

// The setup row's caption comes from the SETUP.INI it writes, so waiting for that window also
// shows that the file was read. The last argument turns the row name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Faults, LostDisplay,
                         testing::Values(ProgramCase{"game", DIALWD_BINARY, "Dialword 2", "dialwd.dat", "KEYPAD\r\n"},
                                         ProgramCase{"setup", SETUP_BINARY, "Lost Display", "SETUP.INI",
                                                     "[Setup]\r\nCaption=Lost Display\r\n"}),
                         [](const testing::TestParamInfo<ProgramCase>& row) { return std::string(row.param.name); });

}  // namespace
