/*
 * Checks how drive letters are tied to host folders and how paths are translated both ways between
 * DOS and host form. The DriveMap tests write or remove the map file and look at the drives that
 * result, while the DosPaths tests run on a fixture that gives each test a fresh drive with a
 * small folder tree. HOME and the program's path outlive a single test, so a test that overrides
 * one sets it again before it ends.
 */
#include "dos/Drives.h"

#include "dos/Directories.h"
#include "dos/Module.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using winlite::dos::ToDosPath;
using winlite::dos::ToHostPath;
using winlite::testing::TemporaryDrive;

TEST(DriveMap, DefaultIsHomeOnCAndTheRootOnZ)
{
    TemporaryDrive scratch;  // gives us a private, empty configuration folder
    std::filesystem::remove(scratch.Root() + "/../config/winlite/drives");
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", scratch.Root().c_str(), 1);

    const auto map = winlite::dos::ReadDriveMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].letter, 'C');
    EXPECT_EQ(map[0].root, scratch.Root());
    EXPECT_EQ(map[1].letter, 'Z');
    EXPECT_EQ(map[1].root, "/");
    EXPECT_EQ(winlite::dos::DriveRoot('c'), scratch.Root());

    setenv("HOME", savedHome.c_str(), 1);
}

TEST(DriveMap, TheMapFileReplacesTheDefault)
{
    TemporaryDrive scratch;
    // A program outside every mapped folder would get a drive of its own, and the map would then
    // hold three entries instead of two.
    winlite::dos::SetModuleHostPathForTesting(scratch.HostPath("setup"));  // a program on D:
    // Two lines count: "d" becomes D with the blanks and the trailing slash gone, and C comes
    // first in the result though written last. The comment, the blank line, the line without "=",
    // the digit and the relative root are passed over.
    std::ofstream(winlite::dos::DriveMapFilePath()) << "# games\n\n  d = " << scratch.Root() << "/ \nbad line\n1=/x\nE=relative\nC=/tmp\n";
    const auto map = winlite::dos::ReadDriveMap();
    // Must precede ASSERT_EQ, which leaves the test on failure and would skip it.
    winlite::dos::SetModuleHostPathForTesting("");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].letter, 'C');
    EXPECT_EQ(map[0].root, "/tmp");
    EXPECT_EQ(map[1].letter, 'D');
    EXPECT_EQ(map[1].root, scratch.Root());
    EXPECT_FALSE(winlite::dos::DriveRoot('Z').has_value());
}

TEST(DriveMap, IsReadAgainOnlyWhenItsFileChanged)
{
    TemporaryDrive drive;
    EXPECT_EQ(winlite::dos::DriveRoot('C'), drive.Root());
    // Taken after a first lookup, so that the initial read is not counted.
    const auto reads = winlite::dos::DriveMapReadsForTesting();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        winlite::dos::DriveRoot(letter);
    EXPECT_EQ(winlite::dos::DriveMapReadsForTesting(), reads);

    drive.WriteDriveMap("D=" + drive.Root() + "\nZ=/\n");
    EXPECT_FALSE(winlite::dos::DriveRoot('C').has_value());
    EXPECT_EQ(winlite::dos::DriveRoot('D'), drive.Root());
    // Two lookups after the rewrite cost one read between them.
    EXPECT_EQ(winlite::dos::DriveMapReadsForTesting(), reads + 1);
}

TEST(DriveMap, AProgramWhoseFolderNoDriveHoldsGetsTheFirstFreeLetter)
{
    TemporaryDrive drive;
    const std::string outside = std::filesystem::path(drive.Root()).parent_path() / "outside";
    std::filesystem::create_directories(outside);
    // With A and C taken, B is the first free letter. There is no Z=/ here, since a drive on the
    // host's root would hold the outside folder too.
    drive.WriteDriveMap("A=" + drive.Root() + "\nC=" + drive.Root() + "\n");
    winlite::dos::SetModuleHostPathForTesting(outside + "/setup");

    EXPECT_EQ(winlite::dos::DriveRoot('B'), outside);
    EXPECT_EQ(ToDosPath(outside + "/SETUP.INI"), "B:\\SETUP.INI");
    EXPECT_EQ(ToHostPath("B:\\SETUP.INI"), outside + "/SETUP.INI");

    // A program on a mapped drive adds no drive, but for a folder DOS cannot name.
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath("setup"));
    EXPECT_FALSE(winlite::dos::DriveRoot('B').has_value());
    // A colon cannot stand in a DOS name, so this folder has no path on A or C although it lies
    // below their root.
    const std::string odd = drive.HostPath("CD:1");
    std::filesystem::create_directories(odd);
    winlite::dos::SetModuleHostPathForTesting(odd + "/setup");
    EXPECT_EQ(winlite::dos::DriveRoot('B'), odd);
    EXPECT_EQ(ToDosPath(odd + "/SETUP.INI"), "B:\\SETUP.INI");
    winlite::dos::SetModuleHostPathForTesting("");
}

class DosPaths : public testing::Test {
protected:
    void SetUp() override
    {
        drive.MakeFolder("Games/Word");
        drive.WriteFile("Games/Word/dialwd.dat", "");
    }
    TemporaryDrive drive;
};

TEST_F(DosPaths, ExistingComponentsAreFoundWithoutRegardToCase)
{
    struct Case {
        const char* dos;
        const char* host;  // relative to the drive's root
    } const cases[] = {
        {"C:\\GAMES\\WORD\\DIALWD.DAT", "Games/Word/dialwd.dat"},
        {"c:\\games\\word\\dialwd.dat", "Games/Word/dialwd.dat"},
        {"C:/Games/Word/DialWD.dat", "Games/Word/dialwd.dat"},
        {"C:\\GAMES\\WORD\\NEW.TMP", "Games/Word/NEW.TMP"},
        {"C:\\GAMES\\NewDir\\File.Txt", "Games/NewDir/File.Txt"},
        {"C:\\GAMES\\.\\WORD\\..\\WORD\\\\dialwd.dat", "Games/Word/dialwd.dat"},
        {"C:\\GAMES\\", "Games"},
        {"\\GAMES\\WORD", "Games/Word"},
        {"GAMES\\WORD", "Games/Word"},
    };
    // Components that exist take the host's spelling; from the first missing one on, names stay as
    // written, as in Games/NewDir/File.Txt.
    for (const auto& c : cases)
        EXPECT_EQ(ToHostPath(c.dos), drive.HostPath(c.host)) << c.dos;
}

TEST_F(DosPaths, NamesAreAnsiTextOnTheHostsUtf8)
{
    drive.MakeFolder("café");
    // "CAFÉ" in Windows-1252 finds the host's "café"; a new "NAÏVE" is made as UTF-8.
    EXPECT_EQ(ToHostPath("C:\\CAF\xC9"), drive.HostPath("café"));
    EXPECT_EQ(ToHostPath("C:\\CAF\xC9\\NA\xCFVE"), drive.HostPath("café/NAÏVE"));
    EXPECT_EQ(ToDosPath(drive.HostPath("café")), "C:\\caf\xE9");
    // A host name that the code page cannot write has no DOS path.
    EXPECT_EQ(ToDosPath(drive.HostPath("\xE6\x97\xA5")), "");
    // The byte FF never occurs in valid UTF-8, so this name cannot be decoded at all.
    EXPECT_EQ(ToDosPath(drive.HostPath("bad\xFFname")), "");
}

TEST_F(DosPaths, RelativePathsStartAtTheirDrivesCurrentDirectory)
{
    ASSERT_EQ(winlite::crt::chdir("C:\\GAMES"), 0);
    EXPECT_EQ(ToHostPath("WORD\\DIALWD.DAT"), drive.HostPath("Games/Word/dialwd.dat"));
    // Without a backslash after the colon the path is still relative: it starts in C:\GAMES, not
    // at the root.
    EXPECT_EQ(ToHostPath("C:WORD"), drive.HostPath("Games/Word"));
    EXPECT_EQ(ToHostPath("..\\Games"), drive.HostPath("Games"));
    EXPECT_EQ(ToHostPath("\\GAMES"), drive.HostPath("Games"));
}

TEST_F(DosPaths, PathsNeverLeaveTheirDrive)
{
    // A ".." at the root is dropped, so the result is etc below the drive's folder and not the
    // host's /etc.
    EXPECT_EQ(ToHostPath("C:\\..\\..\\etc"), drive.HostPath("etc"));
    EXPECT_EQ(ToHostPath("C:\\"), drive.Root());
    EXPECT_EQ(ToHostPath("Z:\\"), "/");
    EXPECT_EQ(ToHostPath("Q:\\FILE"), "");
    EXPECT_EQ(ToHostPath(nullptr), "");
}

TEST_F(DosPaths, HostPathsMapToTheDriveOfTheLongestRoot)
{
    // Z, on the host's root, holds this file as well; C wins because its root is longer.
    EXPECT_EQ(ToDosPath(drive.HostPath("Games/Word/dialwd.dat")), "C:\\Games\\Word\\dialwd.dat");
    EXPECT_EQ(ToDosPath(drive.Root()), "C:\\");
    EXPECT_EQ(ToDosPath(drive.Root() + "/Games/../Games/./Word/"), "C:\\Games\\Word");
    EXPECT_EQ(ToDosPath("/usr/bin/env"), "Z:\\usr\\bin\\env");
    // With a root of /tmp/d the input is /tmp/dx/file and the expected path Z:\tmp\dx\file, so a
    // root must match up to a separator and not just as a prefix of the text.
    EXPECT_EQ(ToDosPath(drive.Root() + "x/file"), "Z:" + [&] {
        std::string rest = drive.Root().substr(1) + "x/file";
        for (char& ch : rest)
            ch = ch == '/' ? '\\' : ch;
        return "\\" + rest;
    }());  // a sibling whose name starts like the drive folder is not on the drive
}

}  // namespace
