// The target directory dialog: the drives offered, the entry, and what OK accepts and refuses.

#include "SetupShellTestbed.h"

#include "DirectoryDlg.h"
#include "SetupApp.h"
#include "SetupIni.h"
#include "dos/Directories.h"
#include "res/Dialogs.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using setup_testing::SetupTestbed;
using setup_testing::ShownBox;

// The distribution folder is C:\Disk1, so that the refusal of the installer's own directory
// also shows that case does not count.
const std::string kIni =
    "[Setup]\r\n"
    "Caption=Word Game Setup\r\n"
    "DefaultDirectory=GAMES\\WORD\r\n"
    "DirectoryPrompt=Where shall the game go?\r\n";

// Refusal texts are compared whole, so the two spaces after "Error:" and the blank line in the
// second text count.
constexpr const char* kNoDirectory = "Error:  Directory must be entered.";
constexpr const char* kSetupDirectory =
    "The directory you specified is being used by this setup program.\n\nPlease specify a different directory.";
constexpr const char* kTooLong = "Please enter no more than 256 characters.";

// What a test reads after the dialog object is gone. The path stays empty when the dialog ends by
// Cancel.
struct Outcome {
    int result = 0;
    std::string fullPath;
};

// Steps are queued with bed.Do first and run while RunDialog holds the modal loop, so a test
// writes its steps before it calls RunDialog. The last step has to end the dialog, or DoModal
// would not return.
class DirectoryDlgTest : public testing::Test {
protected:
    DirectoryDlgTest()
    {
        // The letters are given out of order on purpose of the list check: the first test expects
        // A, C, D.
        bed.MapDrives({{'C', ""}, {'A', "a"}, {'D', "d"}});
        // Needs the bed, which as a member is built before this body runs, since the caption comes
        // from its SETUP.INI. ExpectRefusal later finds this name as the caption of the boxes.
        theApp.m_pszAppName = GetSetupIniString("Setup", "Caption");  // as the program does
    }

    // Runs a new dialog with the steps given so far.
    Outcome RunDialog()
    {
        CDirectoryDlg dialog;
        Outcome outcome;
        bed.Run([&] { outcome.result = dialog.DoModal(); });
        outcome.fullPath = dialog.m_szFullPath;
        return outcome;
    }

    // Types `entry` and presses OK with the mouse (which takes the focus to the button).
    void EnterAndClickOk(const std::string& entry)
    {
        // The text is captured by value because the step runs after this function has returned,
        // when a temporary such as std::string(257, 'A') no longer exists.
        bed.Do([entry] { SetupTestbed::Enter(entry.c_str()); });
        bed.Do([] { SetupTestbed::Click(IDOK); });
    }

    // A step that checks the refusal now shown, closes it, and checks that the entry is
    // selected and focused again; `selectedBefore` tells whether it was so before the box.
    void ExpectRefusal(const std::string& text, bool selectedBefore, const std::string& shot)
    {
        // Runs while the box is open. The captures are copies for the same reason as in
        // EnterAndClickOk.
        bed.Do([this, text, selectedBefore, shot] {
            ASSERT_FALSE(bed.shell.boxes.empty());
            const ShownBox box = bed.shell.boxes.back();
            EXPECT_EQ(std::string(box.text), text);
            EXPECT_EQ(box.caption, "Word Game Setup");
            // The style is split by masks: 0xF0 holds the icon, 0x0F the buttons.
            // MB_ICONEXCLAMATION is 0x30 and MB_OK is 0, so a plain OK box with that icon gives
            // 0x30 and 0.
            EXPECT_EQ(box.style & 0xF0u, static_cast<UINT>(MB_ICONEXCLAMATION));
            EXPECT_EQ(box.style & 0x0Fu, static_cast<UINT>(MB_OK));
            EXPECT_EQ(SetupTestbed::BoxButtons(), std::vector<CString>{"OK"});
            // Two kinds of refusal differ here: for a bad path or the installer's directory the
            // entry is already selected when the box opens, while for a blank or too long entry
            // the focus is still on the clicked OK button.
            if (selectedBefore) {
                EXPECT_EQ(box.focusBefore, IDC_DIRECTORY);
                EXPECT_EQ(box.selectionBefore.first, 0);
                EXPECT_GT(box.selectionBefore.second, 0);
            } else {
                EXPECT_EQ(box.focusBefore, IDOK);
            }
            if (!shot.empty()) {
                EXPECT_TRUE(setup_testing::SaveWindowImage(SetupTestbed::Active(), setup_testing::TestOutputPath(shot)));
            }
            SetupTestbed::Click(IDOK);
        });
        // A step of its own, because the entry can be checked only once the box has closed. Its
        // Cancel ends the dialog, which is why callers expect IDCANCEL from RunDialog.
        bed.Do([] {
            EXPECT_NE(SetupTestbed::Control(IDC_DRIVE), nullptr) << "the dialog ended";
            EXPECT_EQ(SetupTestbed::FocusId(), IDC_DIRECTORY);
            const auto selection = SetupTestbed::Selection(IDC_DIRECTORY);
            EXPECT_EQ(selection.first, 0);
            EXPECT_EQ(selection.second, SetupTestbed::TextOf(IDC_DIRECTORY).GetLength());
            SetupTestbed::Click(IDCANCEL);
        });
    }

    // Tests may change the drive map or rewrite SETUP.INI through this member before the next
    // RunDialog.
    SetupTestbed bed{kIni, 'C', "Disk1"};
};

TEST_F(DirectoryDlgTest, OffersTheDrivesThatExistWithCSelectedAndKeepsTheCurrentDrive)
{
    winlite::crt::_dos_setdrive(4, nullptr);  // D: current
    bed.Do([] {
        CString caption;
        SetupTestbed::Active()->GetWindowText(caption);
        EXPECT_EQ(caption, "Word Game Setup");
        EXPECT_EQ(SetupTestbed::TextOf(IDC_DIRECTORY_PROMPT), "Where shall the game go?");
        EXPECT_EQ(SetupTestbed::TextOf(IDC_DIRECTORY), "GAMES\\WORD");
        EXPECT_EQ(SetupTestbed::ListItems(IDC_DRIVE), (std::vector<CString>{"A:\\", "C:\\", "D:\\"}));
        EXPECT_EQ(SetupTestbed::ListSelection(IDC_DRIVE), 1);
        EXPECT_EQ(SetupTestbed::FocusId(), IDC_DRIVE);
        unsigned drive = 0;
        winlite::crt::_dos_getdrive(&drive);
        EXPECT_EQ(drive, 4u);
        SetupTestbed::Press(VK_RETURN);
    });
    const Outcome outcome = RunDialog();
    EXPECT_EQ(outcome.result, IDOK);
    EXPECT_EQ(outcome.fullPath, "C:\\GAMES\\WORD");
    EXPECT_TRUE(bed.shell.boxes.empty());
}

TEST_F(DirectoryDlgTest, WithoutDriveCTheDriveWithTheLowestLetterIsSelected)
{
    bed.MapDrives({{'D', "d"}, {'Q', ""}, {'B', "b"}});
    bed.Do([] {
        EXPECT_EQ(SetupTestbed::ListItems(IDC_DRIVE), (std::vector<CString>{"B:\\", "D:\\", "Q:\\"}));
        EXPECT_EQ(SetupTestbed::ListSelection(IDC_DRIVE), 0);
        SetupTestbed::Click(IDOK);
    });
    EXPECT_EQ(RunDialog().fullPath, "B:\\GAMES\\WORD");
}

TEST_F(DirectoryDlgTest, TheKeyboardChoosesAnotherDrive)
{
    bed.Do([] { SetupTestbed::Press(VK_DOWN); });
    bed.Do([] {
        EXPECT_EQ(SetupTestbed::TextOf(IDC_DRIVE), "D:\\");
        SetupTestbed::Press(VK_RETURN);
    });
    EXPECT_EQ(RunDialog().fullPath, "D:\\GAMES\\WORD");
}

TEST_F(DirectoryDlgTest, AcceptedEntriesBecomeOneAbsolutePath)
{
    const struct {
        const char* entry;
        const char* path;
    } cases[] = {
        {"GAMES\\WORD", "C:\\GAMES\\WORD"},
        {".", "C:\\"},
        {"GAMES\\WORD\\", "C:\\GAMES\\WORD"},
        {"GAMES/WORD/DATA", "C:\\GAMES\\WORD\\DATA"},
        {"GAMES\\..\\TOOLS", "C:\\TOOLS"},
        {"MY GAMES", "C:\\MYGAMES"},
        {"  GAMES \\ WORD  ", "C:\\GAMES\\WORD"},
        {"games\\caf\xE9", "C:\\GAMES\\CAF\xC9"},  // capitals, the accented letters too
        {"DISK1\\WORD", "C:\\DISK1\\WORD"},       // below the installer's directory
        {"DISK10", "C:\\DISK10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EnterAndClickOk(c.entry);
        const Outcome outcome = RunDialog();
        EXPECT_EQ(outcome.result, IDOK);
        EXPECT_EQ(outcome.fullPath, c.path);
    }
    EXPECT_TRUE(bed.shell.boxes.empty());
}

TEST_F(DirectoryDlgTest, AnEntryWithoutAnythingButWhiteSpaceIsRefused)
{
    EnterAndClickOk("    ");
    ExpectRefusal(kNoDirectory, false, "refusal-no-directory.png");
    EXPECT_EQ(RunDialog().result, IDCANCEL);
}

TEST_F(DirectoryDlgTest, APathThatCannotBeMadeAbsoluteIsRefusedWithTheJoinedText)
{
    const struct {
        const char* entry;
        const char* message;
    } cases[] = {
        {"\\GAMES", "Error:  \"C:\\\\GAMES\" is an invalid directory name."},
        {"..", "Error:  \"C:\\..\" is an invalid directory name."},
        {"GAMES\\\\WORD", "Error:  \"C:\\GAMES\\\\WORD\" is an invalid directory name."},
        {"GAMES\\..\\..", "Error:  \"C:\\GAMES\\..\\..\" is an invalid directory name."},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EnterAndClickOk(c.entry);
        ExpectRefusal(c.message, true, first ? "refusal-invalid-directory.png" : "");
        EXPECT_EQ(RunDialog().result, IDCANCEL);
        first = false;
    }
}

TEST_F(DirectoryDlgTest, TheInstallersOwnDirectoryIsRefusedByAnyOfItsNames)
{
    // C:\Disk1 is also the root of E:, and C:\LINK a symbolic link to it.
    bed.MapDrives({{'C', ""}, {'D', "d"}, {'E', "drive/Disk1"}});
    // The link has a different name but leads to the same folder, so comparing path text alone
    // would not refuse it.
    std::filesystem::create_directory_symlink(bed.drive.HostPath("Disk1"), bed.drive.HostPath("LINK"));
    const struct {
        UINT down;  // presses of Down in the drive list, from C:
        const char* entry;
    } cases[] = {
        {0, "DISK1"},         // the case differs from the folder's
        {0, "DISK1\\"},
        {0, "GAMES\\..\\DISK1"},
        {0, "LINK"},
        {2, "."},             // E:\ is the same folder
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The list is C, D, E here, so two presses reach E:\. They are queued ahead of the typing
        // because they need the focus in the drive list.
        for (UINT i = 0; i < c.down; ++i)
            bed.Do([] { SetupTestbed::Press(VK_DOWN); });
        EnterAndClickOk(c.entry);
        ExpectRefusal(kSetupDirectory, true, first ? "refusal-setup-directory.png" : "");
        EXPECT_EQ(RunDialog().result, IDCANCEL);
        first = false;
    }
}

TEST_F(DirectoryDlgTest, AnEntryOfMoreThan256CharactersGetsTheFrameworksMessage)
{
    EnterAndClickOk(std::string(257, 'A'));
    ExpectRefusal(kTooLong, false, "refusal-too-long.png");
    EXPECT_EQ(RunDialog().result, IDCANCEL);

    // 256 characters pass the check; C:\ and 256 fit the path buffer.
    EnterAndClickOk(std::string(256, 'A'));
    // The result is 3 + 256 = 259 characters, 260 with the terminating null.
    EXPECT_EQ(RunDialog().fullPath, "C:\\" + std::string(256, 'A'));
}

TEST_F(DirectoryDlgTest, CancelEscapeAndTheCloseBoxEndItWithCancel)
{
    // std::function lets three lambdas of different types share one array.
    const std::function<void()> ends[] = {
        [] { SetupTestbed::Click(IDCANCEL); },
        [] { SetupTestbed::Press(VK_ESCAPE); },
        [] { SetupTestbed::CloseBox(); },
    };
    for (const auto& end : ends) {
        bed.Do(end);
        const Outcome outcome = RunDialog();
        EXPECT_EQ(outcome.result, IDCANCEL);
        EXPECT_EQ(outcome.fullPath, "");
    }
}

TEST_F(DirectoryDlgTest, EachDialogReadsTheDefaultDirectoryAgain)
{
    bed.Do([] {
        SetupTestbed::Enter("ELSEWHERE");
        SetupTestbed::Click(IDCANCEL);
    });
    RunDialog();
    // Written between two dialogs: the second must show the new directory, not ELSEWHERE or the
    // old default. The file now has no DirectoryPrompt, so the prompt is expected empty.
    bed.drive.WriteFile("Disk1/SETUP.INI", "[Setup]\nCaption=Word Game Setup\nDefaultDirectory=APPS\\WORD\n");
    bed.Do([] {
        EXPECT_EQ(SetupTestbed::TextOf(IDC_DIRECTORY), "APPS\\WORD");
        EXPECT_EQ(SetupTestbed::TextOf(IDC_DIRECTORY_PROMPT), "");
        SetupTestbed::Click(IDCANCEL);
    });
    RunDialog();
}

TEST_F(DirectoryDlgTest, TheOpenDriveListIsSavedAsAnImage)
{
    // Alt+Down opens the list, which is a top-level window of its own and therefore gets a
    // separate image.
    bed.Do([] { SetupTestbed::Press(VK_DOWN, winlite::kModAlt); });
    bed.Do([] {
        EXPECT_TRUE(setup_testing::SaveWindowImage(SetupTestbed::Active(), setup_testing::TestOutputPath("directory-dialog-list-open.png")));
        for (CWnd* window : winlite::testing::TopLevelsOfClass("dropdown"))
            setup_testing::SaveWindowImage(window, setup_testing::TestOutputPath("directory-dialog-list.png"));
        SetupTestbed::Press(VK_ESCAPE);  // closes the list only
    });
    // Checked in a later step, after the Escape has been handled, to show that the dialog outlived
    // its list.
    bed.Do([] {
        EXPECT_NE(SetupTestbed::Control(IDC_DIRECTORY), nullptr) << "Escape in the open list ended the dialog";
        SetupTestbed::Click(IDCANCEL);
    });
    RunDialog();
}

}  // namespace
