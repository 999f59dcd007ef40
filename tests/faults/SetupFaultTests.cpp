// The real setup program meeting faults of its files: a SETUP.INI that is a folder, unreadable
// or binary garbage; a target folder that becomes read-only after it was chosen; distribution
// files that vanish before their copy, that are folders, or that are links out of the
// distribution folder. Each run shows the stated messages, loses nothing and writes nothing
// where it should not.
//
// The installer runs from Folder()/dist, which is its drive A:; C: is Folder()/c. The run
// pauses at the warning about the missing required space (no RequiredDiskSpace), which is
// where a test changes the files under it.

#include "SetupFaultFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using winlite::automation::testing::MessageBoxInfo;
using winlite::faults::DescribeFolder;
using winlite::faults::IniWithFiles;
using winlite::faults::ReadFile;
using winlite::faults::SetupFault;
using winlite::faults::WriteFile;
using namespace winlite::faults::setup_ids;

// A SETUP.INI made in the distribution folder, and what the main dialog shows of it.
struct IniCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool asOtherUser;  // whom its permissions stop
    const char* caption;
    const char* text;
};
std::ostream& operator<<(std::ostream& out, const IniCase& row) { return out << row.name; }

void MakeFolder(const fs::path& file) { fs::create_directories(file / "inside"); }

void MakeUnreadable(const fs::path& file)
{
    WriteFile(file, "[Setup]\r\nCaption=Hidden\r\n");
    fs::permissions(file, fs::perms::none);
}

// Random bytes, zero bytes among them, with a readable section in the middle.
void MakeGarbage(const fs::path& file)
{
    std::string garbage;
    for (unsigned i = 0, state = 7; i < 6000; ++i, state = state * 1103515245u + 12345u)
        garbage += static_cast<char>(state >> 23);
    garbage.insert(3000, "\n[Setup]\nCaption=Readable Setup\nMainDialogText=Read from the middle.\n\xff[");
    WriteFile(file, garbage);
}

class DamagedSetupIni : public SetupFault, public testing::WithParamInterface<IniCase> {};

// The program opens with what it can read, shows its boxes, goes into a run and out of it,
// and ends well.
TEST_P(DamagedSetupIni, StartsWithWhatItCanReadAndNeverCrashes)
{
    const IniCase& row = GetParam();
    fs::create_directories(Dist());
    row.make(Dist() / "SETUP.INI");
    StartSetup(std::nullopt, row.asOtherUser);
    const auto main = WaitForMain(row.caption);
    EXPECT_EQ(driver.Text(main, kMainText), row.text);

    driver.Click(main, kDescriptionButton);
    const MessageBoxInfo box = driver.WaitForMessageBox();
    EXPECT_EQ(box.window.caption, row.caption);
    ClickAndWaitGone(box.window.handle, kIdOk);

    driver.Click(main, kSetupButton);
    const auto directory = driver.WaitForTopWindowWithControl(kDriveList);
    ClickAndWaitGone(directory, kIdCancel);

    ExpectExit(main);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedSetupIni,
                         testing::Values(IniCase{"folder", MakeFolder, false, "", ""},
                                         IniCase{"unreadable", MakeUnreadable, true, "", ""},
                                         IniCase{"garbage", MakeGarbage, false, "Readable Setup", "Read from the middle."}),
                         [](const testing::TestParamInfo<IniCase>& row) { return std::string(row.param.name); });

TEST_F(SetupFault, ATargetMadeReadOnlyAfterItWasChosenFailsTheCopyAndLosesNothing)
{
    WriteFile(Dist() / "ONE.TXT", "one\n");
    WriteFile(DriveC() / "GAMES/WORD/OLD.TXT", "the user's own\n");
    winlite::faults::ProgramUser::Give(DriveC());
    StartSetup(IniWithFiles({"ONE.TXT"}), true);
    const std::string dist = DescribeFolder(Dist());
    const auto main = WaitForMain(kCaption);

    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace, [&] { ::chmod((DriveC() / "GAMES/WORD").c_str(), 0555); });
    ExpectBox("Error:  Cannot open destination file C:\\GAMES\\WORD\\ONE.TXT.");
    ExpectTakenBackThenExit(main, "C:\\GAMES\\WORD\\ONE.TXT", "C:\\GAMES\\WORD");

    fs::permissions(DriveC() / "GAMES/WORD", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(DescribeFolder(DriveC()), "GAMES: (folder)\nGAMES/WORD: (folder)\nGAMES/WORD/OLD.TXT: the user's own\n\n");
    EXPECT_EQ(DescribeFolder(Dist()), dist);
}

// A distribution file that cannot be opened when its turn comes: the message names it, and the
// rollback offers what the run made. `made` makes it before the program starts, `changed`
// while the run waits at its first message.
struct SourceCase {
    const char* name;
    const char* file;
    void (*made)(const fs::path& file);
    void (*changed)(const fs::path& file);
};
std::ostream& operator<<(std::ostream& out, const SourceCase& row) { return out << row.name; }

void MakeFile(const fs::path& file) { WriteFile(file, "two\n"); }
void Remove(const fs::path& file) { fs::remove(file); }
void Leave(const fs::path&) {}

class UnusableSource : public SetupFault, public testing::WithParamInterface<SourceCase> {};

TEST_P(UnusableSource, IsNamedAndTheRunTakesBackWhatItMade)
{
    const SourceCase& row = GetParam();
    WriteFile(Dist() / "ONE.TXT", "one\n");
    row.made(Dist() / row.file);
    StartSetup(IniWithFiles({"ONE.TXT", row.file}), false);
    const auto main = WaitForMain(kCaption);

    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace, [&] { row.changed(Dist() / row.file); });
    ExpectBox("Error:  Cannot open source file A:\\" + std::string(row.file) + ".");
    ExpectTakenBackThenExit(main, "C:\\GAMES\\WORD\\ONE.TXT", "C:\\GAMES\\WORD");

    EXPECT_EQ(DescribeFolder(DriveC()), "") << "the run's folders and files are gone";
    EXPECT_EQ(ReadFile(Dist() / "ONE.TXT"), "one\n");
}

INSTANTIATE_TEST_SUITE_P(Faults, UnusableSource,
                         testing::Values(SourceCase{"vanished", "TWO.TXT", MakeFile, Remove},
                                         SourceCase{"folder", "DATA", MakeFolder, Leave}),
                         [](const testing::TestParamInfo<SourceCase>& row) { return std::string(row.param.name); });

TEST_F(SetupFault, ALinkOutOfTheDistributionIsCopiedAsTheFileItNamesAndNoLinkIsFollowedToWrite)
{
    WriteFile(Folder() / "outside/source.txt", "what the link names\n");
    WriteFile(Folder() / "outside/victim.txt", "not to be written\n");
    fs::create_directories(Dist());
    fs::create_symlink(Folder() / "outside/source.txt", Dist() / "LINK.TXT");
    // An earlier link where the copy goes, pointing out of the target.
    fs::create_directories(DriveC() / "GAMES/WORD");
    fs::create_symlink(Folder() / "outside/victim.txt", DriveC() / "GAMES/WORD/LINK.TXT");
    StartSetup(IniWithFiles({"LINK.TXT"}), false);
    const auto main = WaitForMain(kCaption);

    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoRequiredSpace);
    ExpectBox(kNoGroupName);
    ExpectBox(kNoGroupPath);
    ExpectBox(kNoItemCount);
    ExpectBox(kInstalled);
    ExpectRunEnded(main);
    ExpectExit(main);

    const fs::path copied = DriveC() / "GAMES/WORD/LINK.TXT";
    EXPECT_FALSE(fs::is_symlink(copied)) << "the copy is a file of its own";
    EXPECT_EQ(ReadFile(copied), "what the link names\n");
    EXPECT_EQ(ReadFile(Folder() / "outside/victim.txt"), "not to be written\n");
    EXPECT_EQ(ReadFile(Folder() / "outside/source.txt"), "what the link names\n");
    EXPECT_TRUE(fs::is_symlink(Dist() / "LINK.TXT"));
}

}  // namespace
