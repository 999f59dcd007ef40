// What DOS refuses, through the real setup program: a folder that cannot be made for want of
// permission is reported as one that cannot be made, not taken for one that is there; and a
// target name that DOS names cannot hold is refused in the directory dialog, with nothing made
// on the host.
//
// The installer runs from Folder()/dist, which is its drive A:; C: is Folder()/c.

#include "SetupFaultFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using winlite::faults::DescribeFolder;
using winlite::faults::ProgramUser;
using winlite::faults::SetupFault;
using namespace winlite::faults::setup_ids;

constexpr int kDirectoryEntry = 1001;
constexpr const char* kCannotEnter = "Error:  Cannot uncompress and copy file into specified directory.";

const std::string kIni = std::string("[Setup]\r\nCaption=") + kCaption +
                         "\r\nMainDialogText=Installs a file.\r\nDefaultDirectory=GAMES\\WORD\r\n"
                         "[Files]\r\nFiles=1\r\nFile1=ONE.TXT\r\n";

class DosRefusal : public SetupFault {};

TEST_F(DosRefusal, AFolderTheUserMayNotMakeIsReportedAsNotMadeBeforeTheRunEnds)
{
    winlite::faults::WriteFile(Dist() / "ONE.TXT", "one\n");
    fs::create_directories(DriveC() / "GAMES");
    ProgramUser::Give(DriveC());
    ::chmod((DriveC() / "GAMES").c_str(), 0555);  // GAMES is there; WORD cannot be made in it
    StartSetup(kIni, true);
    const auto main = WaitForMain(kCaption);

    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    ExpectBox("Error:  Could not create directory C:\\GAMES\\WORD.");
    ExpectBox(kCannotEnter);
    ExpectRunEnded(main);
    ExpectExit(main);
    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\n");
}

// A target typed into the directory entry, and the joined path that the message names.
struct RefusedName {
    const char* name;
    const char* typed;
    const char* joined;
};
std::ostream& operator<<(std::ostream& out, const RefusedName& row) { return out << row.name; }

class RefusedTarget : public SetupFault, public testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedTarget, IsAnInvalidDirectoryNameAndNothingIsMade)
{
    StartSetup(kIni, false);
    const auto main = WaitForMain(kCaption);
    driver.Click(main, kSetupButton);
    const auto directory = driver.WaitForTopWindowWithControl(kDriveList);
    driver.Key(directory, "Tab");  // to the entry, its text selected
    driver.Type(directory, GetParam().typed);
    driver.Idle();
    driver.Click(directory, kIdOk);
    ExpectBox("Error:  \"" + std::string(GetParam().joined) + "\" is an invalid directory name.");
    EXPECT_TRUE(driver.Control(directory, kDirectoryEntry).focused);
    ClickAndWaitGone(directory, kIdCancel);
    ExpectRunEnded(main);
    ExpectExit(main);
    EXPECT_EQ(DescribeFolder(DriveC()), "");
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedTarget,
                         testing::Values(RefusedName{"wildcards", "odd*name?", "C:\\ODD*NAME?"},
                                         RefusedName{"drive_in_the_entry", "C:\\GAMES", "C:\\C:\\GAMES"},
                                         RefusedName{"pipe_and_quote", "A|B\\\"C\"", "C:\\A|B\\\"C\""}),
                         [](const testing::TestParamInfo<RefusedName>& row) { return std::string(row.param.name); });

}  // namespace
