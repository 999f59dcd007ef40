// The real setup with the user's files at stake and with files it cannot take as they are: an
// earlier file that a run replaced is given back when the run is taken back and is never left
// set aside; a compressed file whose header states a length other than its data's is damage;
// one long file leaves the window answering, while a cancel still waits for the file's end.
//
// The installer runs from Folder()/dist (drive A:) into C:\GAMES\WORD, C: being Folder()/c.

#include "SetupFaultFixture.h"

#include "automation/testing/Poll.h"
#include "automation/testing/XDesktop.h"

#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using winlite::automation::testing::Poll;
using winlite::faults::DescribeFolder;
using winlite::faults::IniWithFiles;
using winlite::faults::ReadFile;
using winlite::faults::SetupFault;
using winlite::faults::WriteFile;
using namespace winlite::faults::setup_ids;

constexpr int kYes = 1010;
constexpr int kNo = 1011;
constexpr int kProgress = 1006;
constexpr int kEscape = -1;  // an answer given with the Escape key
constexpr const char* kNotConfigured[] = {kNoGroupName, kNoGroupPath, kNoItemCount, kInstalled};

std::string SzddHeader(std::uint32_t statedLength)
{
    std::string header = "SZDD\x88\xF0\x27\x33";
    header += 'A';
    header += 'T';  // DATA.DA_ expands to DATA.DAT
    for (int i = 0; i < 4; ++i)
        header += static_cast<char>(statedLength >> (8 * i));
    return header;
}

// A compressed file of literals only, with the length its header states.
std::string LiteralSzdd(const std::string& data, std::uint32_t statedLength)
{
    std::string file = SzddHeader(statedLength);
    for (std::size_t i = 0; i < data.size(); i += 8)
        file += '\xFF' + data.substr(i, 8);
    return file;
}

// A long file of spaces: every item a match of 18 bytes from the window, which starts as spaces.
void WriteSpacesSzdd(const fs::path& path, std::uint32_t groups)
{
    std::string group(1, '\0');
    for (int i = 0; i < 8; ++i)
        group += std::string("\x00\x0F", 2);
    std::string block;
    for (int i = 0; i < 4096; ++i)
        block += group;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << SzddHeader(groups * 144u);
    for (std::uint32_t left = groups; left > 0;) {
        const std::uint32_t now = std::min<std::uint32_t>(left, 4096);
        file.write(block.data(), static_cast<std::streamsize>(now * group.size()));
        left -= now;
    }
}

class SetupGiveBack : public SetupFault {
protected:
    void ExpectNotConfiguredThenExit(WindowHandle main)
    {
        for (const char* text : kNotConfigured)
            ExpectBox(text);
        ExpectRunEnded(main);
        ExpectExit(main);
    }

    // The user's `usersFile` ("mine") stands where FILE1.TXT or FILE2.TXT goes, and FILE3.TXT is
    // missing: the run fails there and asks whether to take itself back.
    WindowHandle StartARunThatFailsAtTheThirdFile(const std::string& usersFile)
    {
        WriteFile(Dist() / "FILE1.TXT", "one\n");
        WriteFile(Dist() / "FILE2.TXT", "two\n");
        WriteFile(DriveC() / "GAMES/WORD" / usersFile, "mine\n");
        StartSetup(IniWithFiles({"FILE1.TXT", "FILE2.TXT", "FILE3.TXT"}), false);
        const auto main = WaitForMain(kCaption);
        ChooseTheDefaultDirectory(main);
        ExpectBox(kNoRequiredSpace);
        ExpectBox("Error:  Cannot open source file A:\\FILE3.TXT.");
        ExpectBox(kCopyFailed);
        ExpectBox(kRollback);
        return main;
    }

    // The copy dialog while it shows `progress`, or nothing once a message box is up first.
    std::optional<WindowHandle> WaitForProgress(const std::string& progress)
    {
        std::optional<WindowHandle> found;
        Poll([&]() -> std::optional<bool> {
            for (const auto& window : driver.Windows()) {
                if (window.className == "messagebox")
                    return false;
                for (const auto& control : driver.Controls(window.handle))
                    if (control.id == kProgress && control.text == progress) {
                        found = window.handle;
                        return true;
                    }
            }
            return std::nullopt;
        });
        return found;
    }
};

// The user's FILE2.TXT stands where the second file goes, and the third file is missing.
struct ReplacedCase {
    const char* name;
    std::vector<int> answers;  // to the questions about FILE1.TXT, FILE2.TXT and FILE3.TXT
    bool directoryAsked;
    const char* file2Afterwards;
};
std::ostream& operator<<(std::ostream& out, const ReplacedCase& row) { return out << row.name; }

class ReplacedFile : public SetupGiveBack, public testing::WithParamInterface<ReplacedCase> {};

TEST_P(ReplacedFile, IsGivenBackWhenItsEntryIsLetGoAndNothingSetAsideStays)
{
    const ReplacedCase& row = GetParam();
    const auto main = StartARunThatFailsAtTheThirdFile("FILE2.TXT");
    const char* files[] = {"FILE1.TXT", "FILE2.TXT", "FILE3.TXT"};
    for (std::size_t i = 0; i < row.answers.size(); ++i) {
        const std::string question = std::string("Remove C:\\GAMES\\WORD\\") + files[i] + "?";
        if (row.answers[i] != kEscape) {
            ExpectQuestion(question, row.answers[i]);
            continue;
        }
        const WindowHandle dialog = driver.WaitForTopWindowWithControl(kQuestionText);
        EXPECT_EQ(driver.Text(dialog, kQuestionText), question);
        driver.Key(dialog, "Escape");
        ASSERT_TRUE(Poll([&] { return driver.Windows().front().handle != dialog; }));
    }
    // The folder holds the user's file again, so it cannot go.
    if (row.directoryAsked)
        ExpectBox("Remove directory C:\\GAMES\\WORD?", kIdYes);
    ExpectRunEnded(main);
    ExpectExit(main);

    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/FILE2.TXT: " +
                                            std::string(row.file2Afterwards) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplacedFile,
                         testing::Values(ReplacedCase{"yes_to_all", {kYesToAll}, true, "mine\n"},
                                         ReplacedCase{"yes_each", {kYes, kYes, kYes}, true, "mine\n"},
                                         ReplacedCase{"kept_by_no", {kYes, kNo, kYes}, false, "two\n"},
                                         ReplacedCase{"kept_by_escape", {kYes, kEscape, kYes}, false, "two\n"}),
                         [](const testing::TestParamInfo<ReplacedCase>& row) { return std::string(row.param.name); });

TEST_F(SetupGiveBack, ARunThatEndsWellLeavesNothingSetAside)
{
    WriteFile(Dist() / "FILE1.TXT", "one\n");
    WriteFile(DriveC() / "GAMES/WORD/file1.txt", "mine\n");
    StartSetup(IniWithFiles({"FILE1.TXT"}), false);
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    ExpectNotConfiguredThenExit(main);
    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/FILE1.TXT: one\n\n");
}

// A vfat disk refuses the name that an earlier file is usually set aside under: the user's file
// is set aside under another and given back all the same.
TEST_F(SetupGiveBack, OnAVfatDiskTheUsersFileIsGivenBack)
{
    winlite::faults::VfatDisk disk(DriveC(), Folder() / "vfat.img", 8u << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no vfat disk: " << disk.Reason();
    const auto main = StartARunThatFailsAtTheThirdFile("FILE1.TXT");
    ExpectQuestion("Remove C:\\GAMES\\WORD\\FILE1.TXT?", kYesToAll);
    ExpectBox("Remove directory C:\\GAMES\\WORD?", kIdYes);
    ExpectRunEnded(main);
    ExpectExit(main);
    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/FILE1.TXT: mine\n\n");
}

// The disk fills up while the file that replaces the user's is written: a write failure of
// that file, and the user's file is there again after the rollback.
TEST_F(SetupGiveBack, AFullDiskFailsTheFileThatReplacesTheUsersAndTheUsersFileIsGivenBack)
{
    winlite::faults::SmallDisk disk(DriveC(), 1u << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Reason();
    std::string big(2u << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 2654435761u >> 13);
    WriteFile(Dist() / "BIG.DAT", big);
    WriteFile(DriveC() / "GAMES/WORD/big.dat", "mine\n");
    StartSetup(IniWithFiles({"BIG.DAT"}), false);
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    ExpectBox("Error:  Cannot uncompress file.");
    ExpectBox(kCopyFailed);
    ExpectBox(kRollback);
    ExpectQuestion("Remove C:\\GAMES\\WORD\\BIG.DAT?", kYesToAll);
    ExpectBox("Remove directory C:\\GAMES\\WORD?", kIdYes);
    ExpectRunEnded(main);
    ExpectExit(main);
    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/big.dat: mine\n\n");
}

TEST_F(SetupGiveBack, AHeaderThatStatesLessThanItsDataIsDamage)
{
    const std::string text = "a valid compressed file whose header says it holds ten bytes\n";
    WriteFile(Dist() / "DATA.DA_", LiteralSzdd(text, 10));
    StartSetup(IniWithFiles({"DATA.DA_"}), false);
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    ExpectBox("Error:  Cannot uncompress file.  The  file may be corrupted.");
    ExpectTakenBackThenExit(main, "C:\\GAMES\\WORD\\DATA.DAT", "C:\\GAMES\\WORD");
    EXPECT_EQ(DescribeFolder(DriveC()), "");
}

// Some 384 MiB of expanded data: long enough to be seen being copied.
constexpr std::uint32_t kLongFileGroups = 384u * 1024 * 1024 / 144;

TEST_F(SetupGiveBack, TheWindowAnswersDuringOneLongFile)
{
    WriteSpacesSzdd(Dist() / "DATA.DA_", kLongFileGroups);
    StartSetup(IniWithFiles({"DATA.DA_"}), false);
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    // With one file the text is set after the only pump between files: seen only if the window
    // is served while the file is copied.
    EXPECT_TRUE(WaitForProgress("Copying file 1 of 1...")) << "no answer while the file was copied";
    ExpectNotConfiguredThenExit(main);
    EXPECT_EQ(fs::file_size(DriveC() / "GAMES/WORD/DATA.DAT"), std::uintmax_t{kLongFileGroups} * 144);
}

TEST_F(SetupGiveBack, ACancelDuringALongFileActsOnceTheFileIsComplete)
{
    WriteSpacesSzdd(Dist() / "DATA.DA_", kLongFileGroups);
    WriteFile(Dist() / "SMALL.TXT", "small\n");
    StartSetup(IniWithFiles({"DATA.DA_", "SMALL.TXT"}), false);
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    const auto copying = WaitForProgress("Copying file 1 of 2...");
    ASSERT_TRUE(copying);
    driver.Click(*copying, kIdCancel);
    ExpectBox("Are you sure you want to cancel?", kIdYes, [&] {
        EXPECT_EQ(fs::file_size(DriveC() / "GAMES/WORD/DATA.DAT"), std::uintmax_t{kLongFileGroups} * 144)
            << "the question comes between files";
    });
    ExpectBox("Setup cancelled by user.");
    ExpectBox(kRollback);
    ExpectQuestion("Remove C:\\GAMES\\WORD\\DATA.DAT?", kYesToAll);
    ExpectBox("Remove directory C:\\GAMES\\WORD?", kIdYes);
    ExpectRunEnded(main);
    ExpectExit(main);
    EXPECT_EQ(DescribeFolder(DriveC()), "") << "no second file was started";
}


struct QuitCase {
    const char* name;
    int signal;
};
std::ostream& operator<<(std::ostream& out, const QuitCase& row) { return out << row.name; }

class QuitRequest : public SetupGiveBack, public testing::WithParamInterface<QuitCase> {
protected:
    // `held`: the program is stopped while the request is made, so that it meets the request
    // in its next pump, wherever it was.
    void Quit(bool held = false)
    {
        if (held) {
            ASSERT_TRUE(driver.Signal(SIGSTOP));
        }
        ASSERT_TRUE(driver.Signal(GetParam().signal));
        if (held) {
            ASSERT_TRUE(driver.Signal(SIGCONT));
        }
        EXPECT_EQ(driver.WaitForExit(), 0) << "the program ends promptly and well";
        EXPECT_EQ(driver.Errors().find("Sanitizer"), std::string::npos) << driver.Errors();
    }
};

// While a message box of the copy stage is open: what the run replaced is given back, what it
// copied whole stays, and nothing is left set aside.
TEST_P(QuitRequest, DuringAMessageBoxGivesBackWhatTheRunReplaced)
{
    WriteFile(Dist() / "FILE1.TXT", "one\n");
    WriteFile(Dist() / "FILE2.TXT", "two\n");
    WriteFile(DriveC() / "GAMES/WORD/FILE2.TXT", "mine\n");
    StartSetup(IniWithFiles({"FILE1.TXT", "FILE2.TXT", "FILE3.TXT"}), false);
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    const auto box = driver.WaitForMessageBox();
    EXPECT_EQ(box.text, "Error:  Cannot open source file A:\\FILE3.TXT.");
    Quit();
    EXPECT_EQ(DescribeFolder(DriveC()),
              "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/FILE1.TXT: one\n\nGAMES/WORD/FILE2.TXT: mine\n\n");
}

// While one long file is written over the user's: the half-written file goes and the user's
// file is back.
TEST_P(QuitRequest, DuringTheCopyRemovesTheHalfWrittenFileAndGivesBackTheUsers)
{
    WriteSpacesSzdd(Dist() / "DATA.DA_", kLongFileGroups);
    WriteFile(DriveC() / "GAMES/WORD/data.dat", "mine\n");
    StartSetup(IniWithFiles({"DATA.DA_"}), false);
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    ASSERT_TRUE(WaitForProgress("Copying file 1 of 1..."));
    Quit(true);
    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/data.dat: mine\n\n");
}

// The display goes away while one long file is written over the user's: the program ends with
// status 1 and says why, and the half-written file goes and the user's file is back.
TEST_F(SetupGiveBack, ALostDisplayDuringTheCopyGivesBackTheUsersFile)
{
    using winlite::automation::testing::XDesktop;
    std::optional<XDesktop> desktop(std::in_place, XDesktop::WindowManager::none);
    WriteSpacesSzdd(Dist() / "DATA.DA_", kLongFileGroups);
    WriteFile(DriveC() / "GAMES/WORD/data.dat", "mine\n");
    StartSetup(IniWithFiles({"DATA.DA_"}), false, desktop->ProgramEnvironment());
    const auto main = WaitForMain(kCaption);
    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    ASSERT_TRUE(WaitForProgress("Copying file 1 of 1..."));
    // Held while the server ends, so that it meets the lost display in the middle of the file.
    ASSERT_TRUE(driver.Signal(SIGSTOP));
    desktop.reset();
    ASSERT_TRUE(driver.Signal(SIGCONT));
    EXPECT_EQ(driver.WaitForExit(), 1);
    EXPECT_NE(driver.Errors().find("the connection to the display was lost"), std::string::npos) << driver.Errors();
    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/data.dat: mine\n\n");
}

INSTANTIATE_TEST_SUITE_P(Faults, QuitRequest,
                         testing::Values(QuitCase{"SIGTERM", SIGTERM}, QuitCase{"SIGINT", SIGINT}, QuitCase{"SIGHUP", SIGHUP}),
                         [](const testing::TestParamInfo<QuitCase>& row) { return std::string(row.param.name); });

}  // namespace
