// The SETUP.INI reader, the application object and the main dialog.

#include "SetupShellTestbed.h"

#include "SetupApp.h"
#include "SetupIni.h"
#include "dos/Directories.h"
#include "dos/FullPath.h"
#include "dos/Module.h"
#include "res/Dialogs.h"
#include "ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using setup_testing::SetupTestbed;
using setup_testing::ShownBox;

// These tests check the reading of SETUP.INI, the application object's care for the current drive,
// and the main dialog with the windows it opens. Each builds a testbed whose distribution folder
// holds this text, a variant of it or no SETUP.INI. Dialog tests first queue steps with Do and
// then start the program; the modal run blocks, and the steps are carried out one by one whenever
// the active window waits. The last step has to close the main dialog, since a script that ends
// with a window open fails the test.
const std::string kIni =
    "[Setup]\r\n"
    "Caption=Word Game Setup\r\n"
    "MainDialogText=This program installs the word game.\r\n"
    "Description=A keypad word game for one player.\r\n"
    "Requirements=\r\n"
    "DefaultDirectory=GAMES\\WORD\r\n"
    "DirectoryPrompt=Where shall the game go?\r\n";

// A message box style keeps its icon and its buttons in separate groups of four bits. MB_YESNO |
// MB_ICONQUESTION is 0x24: this mask gives 0x20, the icon, and kButtonMask gives 0x04, the
// buttons.
constexpr UINT kIconMask = 0xF0;
constexpr UINT kButtonMask = 0x0F;

CString ReadCaption() { return GetSetupIniString("Setup", "Caption"); }

// In a root the directory is "A:\" with one backslash, not two. The last row has a folder inside a
// folder and a blank in the name. Reading the caption as well shows that the directory found is
// the one SETUP.INI is read from.
TEST(SetupIni, TheSetupDirectoryIsTheProgramsFolderWithItsBackslash)
{
    const struct {
        char drive;
        const char* folder;
        const char* directory;
    } cases[] = {
        {'A', "", "A:\\"},
        {'A', "DISK1", "A:\\DISK1\\"},
        {'C', "PRODUCTS/Disk 1", "C:\\PRODUCTS\\Disk 1\\"},
    };
    for (const auto& c : cases) {
        SetupTestbed bed(kIni, c.drive, c.folder);
        EXPECT_EQ(GetSetupDirectory(), c.directory) << c.directory;
        EXPECT_EQ(ReadCaption(), "Word Game Setup") << c.directory;
    }
}

TEST(SetupIni, AbsentAndEmptyValuesReadAsEmptyAndLongOnesAreCut)
{
    // The 1500 characters are cut to 1024 without any error. The blank after "Files=" is dropped,
    // and section and key are found whatever their case.
    SetupTestbed bed("[Setup]\nCaption=\nMainDialogText=" + std::string(1500, 'x') + "\n[Files]\nFiles= 3 files\n");
    EXPECT_EQ(ReadCaption(), "");
    EXPECT_EQ(GetSetupIniString("Setup", "Description"), "");
    EXPECT_EQ(GetSetupIniString("Group", "Name"), "");
    EXPECT_EQ(GetSetupIniString("Setup", "MainDialogText"), std::string(1024, 'x').c_str());
    EXPECT_EQ(GetSetupIniString("files", "FILES"), "3 files");

    // A missing SETUP.INI reads like a missing key: an empty string, not a failure.
    SetupTestbed without(std::nullopt);
    EXPECT_EQ(ReadCaption(), "");
}

// A SETUP.INI is placed in two folders where a path that was cut off or left empty might lead: the
// current directory and the parent of the program's folder. An empty caption shows that neither
// was read.
TEST(SetupIni, AProgramPathTooLongForItsBufferReadsNoSetupIniAnywhere)
{
    SetupTestbed bed(kIni);
    std::string deep = "DISK1";
    // Six levels of 200 letters and a slash, after the 5 of DISK1, make 1211 characters. The
    // length has to come from many levels, because common host file systems allow no more than 255
    // bytes for one name.
    for (const char letter : {'A', 'B', 'C', 'D', 'E', 'F'})
        deep += "/" + std::string(200, letter);
    bed.drive.MakeFolder(deep);
    bed.drive.WriteFile("SETUP.INI", kIni);  // in the current directory, C:\ .
    bed.drive.WriteFile(deep.substr(0, deep.rfind('/')) + "/SETUP.INI", kIni);  // in the parent
    // Moves the program on paper only: the testbed still stands, but the setup directory is now
    // worked out from this path.
    winlite::dos::SetModuleHostPathForTesting(bed.drive.HostPath(deep + "/SETUP"));

    EXPECT_EQ(GetSetupDirectory(), "");
    EXPECT_EQ(ReadCaption(), "");
}

// Status 2 means the object did not note C: (3) when it was built. The inner block destroys it
// before the checks, since std::exit would not. DOS keeps a current directory for each drive, so
// the program can be on D: and still move C: to C:\GAMES; back on C:, "." must then be C:\GAMES.
TEST(SetupApp, TheDriveCurrentAtStartIsCurrentAgainWhenTheProgramEnds)
{
    // In a child process: the application object there is the test's own.
    EXPECT_EXIT(
        {
            SetupTestbed bed(kIni);
            bed.MapDrives({{'C', ""}, {'D', "d"}});
            bed.drive.MakeFolder("GAMES");
            unsigned drive = 0;
            {
                CSetupApp app;
                if (app.m_savedDrive.GetDrive() != 3)
                    std::exit(2);
                winlite::crt::_dos_setdrive(4, nullptr);
                winlite::crt::chdir("C:\\GAMES");
            }
            winlite::crt::_dos_getdrive(&drive);
            char path[260];
            // Only the drive: C:'s current directory stays as the program left it.
            const bool directoryKept = winlite::crt::_fullpath(path, ".", sizeof path) && std::string(path) == "C:\\GAMES";
            std::exit(drive == 3 && directoryKept ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The main dialog, run as the program runs it: InitInstance names the application after
// [Setup] Caption and shows the dialog until it ends.
class MainDialog : public testing::Test {
protected:
    void RunProgram()
    {
        // InitInstance returns only once the dialog has ended, so all steps must be queued before
        // this call. False is the expected result on every way out.
        bed.Run([&] { EXPECT_FALSE(theApp.InitInstance()); });
    }

    // A step that checks the message box that is up, then presses its OK button.
    void ExpectBox(const char* text, UINT icon)
    {
        // The step runs later, when this function has returned, so the text is captured as a
        // pointer and must outlive it; a literal does. If the ASSERT fails, only the step is left
        // and the box is not pressed.
        bed.Do([this, text, icon] {
            ASSERT_FALSE(bed.shell.boxes.empty());
            // The list grows over the whole test, so the box now up is the last entry.
            const ShownBox& box = bed.shell.boxes.back();
            EXPECT_EQ(box.text, text);
            EXPECT_EQ(box.caption, "Word Game Setup");
            EXPECT_EQ(box.style & kIconMask, icon);
            EXPECT_EQ(box.style & kButtonMask, static_cast<UINT>(MB_OK));
            EXPECT_EQ(SetupTestbed::BoxButtons(), std::vector<CString>{"OK"});
            CString caption;
            // The caption was checked above as recorded; here it is read from the window itself.
            SetupTestbed::Active()->GetWindowText(caption);
            EXPECT_EQ(caption, "Word Game Setup");
            SetupTestbed::Click(IDOK);
        });
    }

    SetupTestbed bed{kIni};
};

TEST_F(MainDialog, ShowsTheConfiguredCaptionTextAndTheDiskette)
{
    bed.Do([] {
        CWnd* dialog = SetupTestbed::Active();
        CString caption;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, "Word Game Setup");
        EXPECT_EQ(SetupTestbed::TextOf(IDC_MAIN_TEXT), "This program installs the word game.");
        EXPECT_EQ(SetupTestbed::FocusId(), IDC_DESCRIPTION);
        // The icon belongs to the window class, not to the dialog. Two null handles would compare
        // equal, so the next line rules that out.
        EXPECT_EQ(GetClassLong(dialog->m_hWnd, GCL_HICON), LoadIcon(nullptr, "ICON"));
        EXPECT_NE(GetClassLong(dialog->m_hWnd, GCL_HICON), nullptr);
        // An empty string means that the picture matches; otherwise the text says what differs.
        EXPECT_EQ(setup_testing::CompareWithReference(dialog, "main-dialog"), "");
        SetupTestbed::Click(IDOK);  // Exit
    });
    RunProgram();
    EXPECT_EQ(theApp.m_pszAppName, CString("Word Game Setup"));
}

// Steps run in the order queued, so each click must be followed directly by the check of its box;
// the next click then goes to the main dialog again.
TEST_F(MainDialog, DescriptionAndRequirementsShowTheirTextsWithTheInformationIcon)
{
    bed.Do([] { SetupTestbed::Click(IDC_DESCRIPTION); });
    ExpectBox("A keypad word game for one player.", MB_ICONINFORMATION);
    bed.Do([] { SetupTestbed::Click(IDC_REQUIREMENTS); });
    ExpectBox("", MB_ICONINFORMATION);  // an empty value: a box without text
    bed.Do([] { SetupTestbed::Click(IDOK); });
    RunProgram();
    EXPECT_EQ(bed.shell.boxes.size(), 2u);
}

// The program is started once for each way of closing. Escape and the check after it are separate
// steps, so the dialog has dealt with the key before anyone looks whether it is still there.
TEST_F(MainDialog, EscapeLeavesItOpenWhileTheCloseCommandsEndIt)
{
    const struct {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"close box", [] { SetupTestbed::CloseBox(); }},
        {"Alt+F4", [] { SetupTestbed::Press(VK_F4, winlite::kModAlt); }},
        {"Exit", [] { SetupTestbed::Click(IDOK); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps refer to this variable and to `c`; both last until RunProgram returns within
        // the same round.
        CWnd* mainDialog = nullptr;
        bed.Do([&] {
            mainDialog = SetupTestbed::Active();
            SetupTestbed::Press(VK_ESCAPE);
        });
        bed.Do([&] {
            EXPECT_EQ(SetupTestbed::Active(), mainDialog) << "Escape ended the dialog";
            c.close();
        });
        RunProgram();
    }
}

// Escape does close a box with a lone OK button, though it leaves the main dialog open. The key
// must end the box and nothing more, and must not use up the click that follows.
TEST_F(MainDialog, EscapeClosesTheDescriptionBoxThenOneClickOnTheCloseBoxEndsTheProgram)
{
    bed.Do([] { SetupTestbed::Click(IDC_DESCRIPTION); });
    bed.Do([] {
        ASSERT_NE(winlite::testing::ActiveMessageBox(), nullptr);
        SetupTestbed::Press(VK_ESCAPE);
    });
    bed.Do([] {
        EXPECT_EQ(winlite::testing::ActiveMessageBox(), nullptr);
        SetupTestbed::CloseBox();
    });
    RunProgram();  // fails when the dialog is still open after the click
}

TEST_F(MainDialog, SetupOpensTheDirectoryDialogAndTheMainDialogStaysForAnotherRun)
{
    // Declared outside the loop because the loop only queues steps; they run in RunProgram, when
    // the loop is over.
    CWnd* mainDialog = nullptr;
    for (const UINT leave : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(VK_ESCAPE)}) {
        bed.Do([&] {
            mainDialog = SetupTestbed::Active();
            SetupTestbed::Click(IDC_SETUP);
        });
        // `leave` is captured by value for that reason: a reference to the loop's variable would
        // be dangling by the time the step runs.
        bed.Do([&, leave] {
            EXPECT_NE(SetupTestbed::Active(), mainDialog);
            EXPECT_EQ(SetupTestbed::TextOf(IDC_DIRECTORY), "GAMES\\WORD");
            if (leave == IDCANCEL)
                SetupTestbed::Click(IDCANCEL);
            else
                SetupTestbed::Press(VK_ESCAPE);
        });
    }
    bed.Do([&] {
        EXPECT_EQ(SetupTestbed::Active(), mainDialog);
        SetupTestbed::Click(IDOK);
    });
    RunProgram();
    // Leaving the directory dialog by either way brings up no message box.
    EXPECT_TRUE(bed.shell.boxes.empty());
}

// IDOK is clicked twice, for different windows: first for OK in the description's box, then for
// Exit in the main dialog.
TEST(MainDialogWithoutSetupIni, OpensWithEmptyTitlesTextsAndCaptions)
{
    SetupTestbed bed(std::nullopt);
    bed.Do([] {
        CString caption;
        SetupTestbed::Active()->GetWindowText(caption);
        EXPECT_EQ(caption, "");
        EXPECT_EQ(SetupTestbed::TextOf(IDC_MAIN_TEXT), "");
        SetupTestbed::Click(IDC_DESCRIPTION);
    });
    bed.Do([&] {
        // An ASSERT, so that the step stops before it reads an entry that is not there.
        ASSERT_EQ(bed.shell.boxes.size(), 1u);
        EXPECT_EQ(bed.shell.boxes[0].text, "");
        EXPECT_EQ(bed.shell.boxes[0].caption, "");
        SetupTestbed::Click(IDOK);
    });
    bed.Do([] { SetupTestbed::Click(IDOK); });
    bed.Run([&] { EXPECT_FALSE(theApp.InitInstance()); });
}

}  // namespace
