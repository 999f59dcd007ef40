// The real help viewer ends on every quit request from the system, whatever it shows.

#include "automation/testing/ProgramDriver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace {

using winlite::automation::testing::ProgramDriver;

// Each row starts the viewer as a process of its own and expects exit status 0, which a process
// killed by the signal's default action would not give.
TEST(ViewerQuitTest, TheViewerEndsOnEveryQuitRequestWhateverItShows)
{
    const struct {
        const char* name;
        int signal;
        bool fileExists;
    } cases[] = {
        {"SIGTERM over the Help Topics", SIGTERM, true},
        {"SIGINT over the Help Topics", SIGINT, true},
        {"SIGHUP over the Help Topics", SIGHUP, true},
        {"SIGINT over the message about a missing file", SIGINT, false},
        {"SIGHUP over the message about a missing file", SIGHUP, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramDriver viewer;
        const auto helpFile = viewer.Folder() / "game.hlp";
        // The temporary stream is closed at the end of its statement, so the file is complete
        // before the viewer starts. In the other rows nothing is written and the path leads
        // nowhere.
        if (c.fileExists)
            std::ofstream(helpFile) << "@title Game Help\n@book Playing\n@topic play How to Play\nClick the keys.\n";
        viewer.Start(WINLITE_HELP_PROGRAM, {"--command", "11", "--data", "0", "--caption", "Game", helpFile.string()});
        if (c.fileExists)
            viewer.WaitForWindow("Help Topics: Game Help");
        else
            viewer.WaitForMessageBox();
        viewer.Idle();
        // Asserted, since a viewer that never got the signal would not end by itself.
        ASSERT_TRUE(viewer.Signal(c.signal));
        EXPECT_EQ(viewer.WaitForExit(), 0);
    }
}

}  // namespace
