// The installation run from the Setup button: a scripted user picks the target, answers
// every message box and question, and the test looks at what the run showed and left on the
// drives. C: holds the distribution in C:\DISK1; D: is the target drive, with D:\GAMES.

#include "SetupRunScript.h"
#include "SetupShellTestbed.h"

#include "SetupApp.h"
#include "dde/testing/PrivateSession.h"
#include "dos/Directories.h"
#include "dos/DiskFree.h"
#include "dos/DosState.h"
#include "dos/FileFaults.h"
#include "dos/FullPath.h"
#include "res/SetupStrings.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using setup_run_testing::Box;
using setup_run_testing::Message;
using setup_run_testing::MessageWithLetter;
using setup_run_testing::Question;
using setup_run_testing::Reply;
using setup_run_testing::RunScript;
using setup_run_testing::Target;
using setup_testing::SetupTestbed;
using Seen = std::vector<std::string>;

// These tests play whole installation runs against two temporary drives and compare the complete,
// ordered log of boxes and questions with an expected one. The fixture lays out the drives,
// SETUP.INI and the disk-free figures; a RunScript is then given its answers and plays them when
// RunMainDialog is called. Expected logs are put together from small helpers that are joined with
// +, so a box or question too many fails a test just as a missing one does. After the log, the
// tests look at the host folder behind D:. Rows of a table share that folder, so each row must
// clear it or start it afresh. Tests that need an application object of their own run it in a
// child process and judge it by its exit status.
constexpr const char* kCaption = "Word Game Setup";
// The order counts: File1 to File4 follow it, and so do the questions and the list from
// InstalledFiles. D.TXT comes last, so a test that deletes it gets three good copies before the
// failure.
const std::vector<std::string> kSources = {"A.TXT", "B.TXT", "C.TXT", "D.TXT"};
// The fixture makes D:\GAMES and no more, so a first run into this target has to create two
// levels, WORD and DATA, and a rollback has two to take back.
const Target kTarget{'D', "GAMES\\WORD\\DATA"};
// Must stay the full path of kTarget, as the expected questions and boxes are built from it.
constexpr const char* kInstallDir = "D:\\GAMES\\WORD\\DATA";

// Plenty of room: some 100 MB.
const winlite::crt::_diskfree_t kRoomy{65535, 50000, 4, 512};

// Both arguments are whole lines, not values. An empty `requiredSpace` therefore leaves the key
// out altogether, which differs from "RequiredDiskSpace=" with nothing after it. `files` must end
// each of its lines itself; "" gives a [Files] section without any key.
std::string Ini(const std::string& requiredSpace, const std::string& files)
{
    return std::string("[Setup]\r\nCaption=") + kCaption + "\r\nDefaultDirectory=GAMES\\WORD\\DATA\r\n" + requiredSpace +
           "\r\n[Files]\r\n" + files + "[Group]\r\nName=Word Games\r\nPath=WORDS.GRP\r\n[Items]\r\nItems=1\r\n"
           "CmdLine1=a.txt\r\nName1=Word Game\r\n";
}

// The count in the first line is written out and must agree with the size of kSources; the entries
// are numbered from 1.
std::string FourFiles()
{
    std::string files = "Files=4\r\n";
    for (std::size_t i = 0; i < kSources.size(); ++i)
        files += "File" + std::to_string(i + 1) + "=" + kSources[i] + "\r\n";
    return files;
}

// "A.TXT" gives D:\GAMES\WORD\DATA\A.TXT, the form in which the questions name a file.
std::string Installed(const std::string& name) { return std::string(kInstallDir) + "\\" + name; }

Seen Questions(std::initializer_list<const char*> names)
{
    Seen seen;
    for (const char* name : names)
        seen.push_back(Question(Installed(name)));
    return seen;
}

// Joins two logs in the order in which the user sees them. The left one is taken by value, so the
// shared static logs below stay as they are.
Seen operator+(Seen a, const Seen& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the user sees when every file was copied: the group stage, with Program Manager not
// there in the test's private session.
const Seen& NoProgramManager()
{
    // Built at the first call, not while the program's statics are set up. The connection is
    // reported missing twice, before and after the box about the group.
    static const Seen seen = {Box(Message(IDS_DDE_NO_CONNECTION)), Box(Message(IDS_NO_GROUP_CREATED)),
                              Box(Message(IDS_DDE_NO_CONNECTION))};
    return seen;
}

const Seen& FourthSourceMissing()
{
    // Goes with tests that delete DISK1/D.TXT. It ends where the rollback starts to ask, so each
    // test appends the questions it expects.
    static const Seen seen = {Box(Message(IDS_CANNOT_OPEN_SOURCE, "C:\\DISK1\\D.TXT")), Box(Message(IDS_COPY_FAILED)),
                              Box(Message(IDS_ROLLBACK))};
    return seen;
}

// The directory is asked about in a message box, hence Box here and an answer from `boxAnswers`;
// the files are asked about in a dialog of their own, logged by Question and answered from
// `replies`.
std::string DirectoryQuestion(const char* directory = kInstallDir)
{
    return Box(Message(IDS_REMOVE_DIRECTORY, directory));
}

// Gives each test a fresh pair of drives and a distribution that installs without trouble; a test
// then breaks the one thing it is about.
class SetupRunTest : public testing::Test {
protected:
    SetupRunTest()
    {
        // D: becomes the host folder "d" beside the root of C:. That is why paths handed to
        // `bed.drive`, which start at C:'s root, reach D: through "../d/".
        bed.MapDrives({{'C', ""}, {'D', "d"}});
        bed.drive.MakeFolder("../d/GAMES");
        for (const std::string& name : kSources)
            bed.drive.WriteFile("DISK1/" + name, "the file " + name + "\r\n");
        // The testbed was built without a SETUP.INI, so this is the first one. Its 1000 bytes are
        // far below the room set two lines further on, which keeps the space check out of the way.
        WriteIni(Ini("RequiredDiskSpace=1000", FourFiles()));
        // Set directly here; the tests of the main dialog get the name from InitInstance instead.
        theApp.m_pszAppName = kCaption;
        winlite::dos::SetDiskFreeForTesting(0, kRoomy);
    }
    ~SetupRunTest() override
    {
        // Both settings live outside the fixture and would reach into the next test. The hook may
        // also refer to locals of the test body, which are gone by now; it is dropped before `bed`
        // is destroyed.
        winlite::dos::ClearDiskFreeForTesting();
        winlite::dos::SetFileFaultHookForTesting({});
    }

    void WriteIni(const std::string& ini) const { bed.drive.WriteFile("DISK1/SETUP.INI", ini); }
    bool OnD(const std::string& relative) const { return bed.drive.Exists("../d/" + relative); }
    // Looks for the four distribution names and nothing else, so a file of the user's such as
    // MINE.TXT does not show up here.
    std::vector<std::string> InstalledFiles() const
    {
        std::vector<std::string> names;
        for (const std::string& name : kSources)
            if (OnD("GAMES/WORD/DATA/" + name))
                names.push_back(name);
        return names;
    }
    // Takes back what a row of a table installed.
    void ClearTarget() const { std::filesystem::remove_all(bed.BaseFolder() + "/d/GAMES/WORD"); }

    // One run from the Setup button into kTarget, with these answers.
    Seen RunOnce(std::vector<Reply> replies = {}, std::vector<int> boxAnswers = {})
    {
        // A new script for each call: the log starts empty and no answer is left over from an
        // earlier run.
        RunScript script(bed);
        script.targets.push_back(kTarget);
        script.replies.assign(replies.begin(), replies.end());
        script.boxAnswers.assign(boxAnswers.begin(), boxAnswers.end());
        script.RunMainDialog();
        // The rectangles are copied out because the script ends with this function.
        mainRect = script.mainRect;
        questionRect = script.questionRect;
        return script.seen;
    }

    winlite::testing::PrivateSession session;  // before the drive, whose map it keeps
    SetupTestbed bed{std::nullopt};
    CRect mainRect;
    CRect questionRect;
};

TEST_F(SetupRunTest, CancelInTheDirectoryDialogDoesNothing)
{
    RunScript script(bed);
    // An entry without a target presses Cancel, as an empty queue would.
    script.targets.push_back(std::nullopt);
    script.RunMainDialog();
    // No box at all: cancelling is neither confirmed nor reported.
    EXPECT_EQ(script.seen, Seen{});
    EXPECT_FALSE(OnD("GAMES/WORD"));
}

TEST_F(SetupRunTest, WithoutARequiredSpaceTheRunWarnsAndInstallsEvenOnAFullDrive)
{
    const struct {
        const char* line;
        bool warned;
    } cases[] = {
        {"", true},
        {"RequiredDiskSpace=", true},
        {"RequiredDiskSpace=0", true},
        {"RequiredDiskSpace=a lot", true},
        {"RequiredDiskSpace=-5", false},  // a negative requirement always passes
    };
    // No free clusters means 0 free bytes. It is just the reported figure; the writes to the host
    // folder still succeed, so the files can be checked.
    winlite::dos::SetDiskFreeForTesting(0, {65535, 0, 4, 512});
    for (const auto& c : cases) {
        WriteIni(Ini(c.line, FourFiles()));
        // The warning comes first and the run then goes on to the end, so the boxes of the group
        // stage follow it.
        const Seen expected = c.warned ? Seen{Box(Message(IDS_NO_REQUIRED_SPACE))} + NoProgramManager() : NoProgramManager();
        EXPECT_EQ(RunOnce(), expected) << c.line;
        EXPECT_EQ(InstalledFiles(), kSources) << c.line;
        // Without this the next row would find the files of this one and pass even if it had
        // copied nothing.
        ClearTarget();
    }
}

// Free bytes are free clusters times sectors per cluster times bytes per sector: 1000 * 1 * 512 =
// 512000, which meets a requirement of 512000 and misses 512001. In the other pair 65535 * 1 * 257
// is odd and above 2^24, where single precision holds even numbers only, so it rounds up by one.
// The requirement must not be rounded likewise: 16842497 would also become 16842496, and the last
// row would pass.
TEST_F(SetupRunTest, FreeSpaceEqualToTheRequirementPassesAndOneByteLessStops)
{
    const struct {
        winlite::crt::_diskfree_t free;
        const char* required;
        bool passes;
    } cases[] = {
        {{65535, 1000, 1, 512}, "512000", true},
        {{65535, 1000, 1, 512}, "512001", false},
        // 16 842 495 free bytes read as the single-precision 16 842 496.
        {{65535, 65535, 1, 257}, "16842496", true},
        {{65535, 65535, 1, 257}, "16842497", false},
    };
    for (const auto& c : cases) {
        // Drives are numbered from 1 for A:, so 4 is D:, the target's drive.
        winlite::dos::SetDiskFreeForTesting(4, c.free);
        WriteIni(Ini(std::string("RequiredDiskSpace=") + c.required, FourFiles()));
        const Seen expected = c.passes ? NoProgramManager() : Seen{Box(MessageWithLetter(IDS_NOT_ENOUGH_ROOM, 'D'))};
        EXPECT_EQ(RunOnce(), expected) << c.required;
        // A run that is stopped for lack of room leaves no directory behind, not even an empty
        // one.
        EXPECT_EQ(OnD("GAMES/WORD"), c.passes) << c.required;
        ClearTarget();
    }
}

// Each row gives the answers, the questions they should lead to and what is left. Escape and the
// close box count as No for that one file, and the questions go on with the next. When a file is
// kept, no question about the directory follows, so those rows queue no answer for it.
TEST_F(SetupRunTest, AFailedCopyAsksAboutEachFileAndTheDirectoryAsAnswered)
{
    std::filesystem::remove(bed.drive.HostPath("DISK1/D.TXT"));
    // D.TXT is asked about too, although its source could not be opened and nothing of it was
    // written.
    const Seen all = Questions({"A.TXT", "B.TXT", "C.TXT", "D.TXT"});
    const struct {
        const char* name;
        std::vector<Reply> replies;
        std::vector<int> directoryAnswer;
        Seen asked;
        std::vector<std::string> left;
        bool directoriesLeft;
    } cases[] = {
        // The fourth question names the destination that was never written.
        {"yes to each", {Reply::yes, Reply::yes, Reply::yes, Reply::yes}, {IDYES}, all + Seen{DirectoryQuestion()}, {},
         false},
        {"yes to all on the first", {Reply::yesToAll}, {IDYES}, Questions({"A.TXT"}) + Seen{DirectoryQuestion()}, {},
         false},
        {"no to the directory", {Reply::yesToAll}, {IDNO}, Questions({"A.TXT"}) + Seen{DirectoryQuestion()}, {}, true},
        {"no on one file", {Reply::yes, Reply::no, Reply::yes, Reply::yes}, {}, all, {"B.TXT"}, true},
        {"escape on one file", {Reply::escape, Reply::yes, Reply::yes, Reply::yes}, {}, all, {"A.TXT"}, true},
        {"the close box on one file", {Reply::yes, Reply::yes, Reply::closeBox, Reply::yes}, {}, all, {"C.TXT"}, true},
    };
    for (const auto& c : cases) {
        // The common start of the log is the same for all rows; only the questions differ.
        EXPECT_EQ(RunOnce(c.replies, c.directoryAnswer), FourthSourceMissing() + c.asked) << c.name;
        EXPECT_EQ(InstalledFiles(), c.left) << c.name;
        // Both directories this run created go, the deepest first; D:\GAMES was there before.
        EXPECT_EQ(OnD("GAMES/WORD/DATA"), c.directoriesLeft) << c.name;
        // WORD is checked apart from DATA because the single Yes to the question about DATA has to
        // remove both.
        EXPECT_EQ(OnD("GAMES/WORD"), c.directoriesLeft) << c.name;
        EXPECT_TRUE(OnD("GAMES")) << c.name;
        ClearTarget();
    }
}

// A file question is not a message box, so it adds nothing to `bed.shell.boxes`: four styles are
// expected, three for the failure and one for the directory. MB_OK is 0 and so does not show in
// the first three.
TEST_F(SetupRunTest, TheRollbacksBoxesCarryTheirIconsAndTheQuestionStandsOverTheMainDialog)
{
    std::filesystem::remove(bed.drive.HostPath("DISK1/D.TXT"));
    RunOnce({Reply::yesToAll}, {IDNO});
    std::vector<UINT> styles;
    for (const auto& box : bed.shell.boxes)
        styles.push_back(box.style);
    EXPECT_EQ(styles, (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION, MB_ICONINFORMATION,
                                         MB_YESNO | MB_ICONQUESTION}));
    // Guards the comparison below, which would say nothing if no question had been seen.
    ASSERT_FALSE(questionRect.IsRectEmpty());
    // Left plus right is twice the centre. Comparing the doubled values avoids a division, so a
    // difference of half a pixel is noticed as well.
    EXPECT_EQ(questionRect.left + questionRect.right, mainRect.left + mainRect.right);
    EXPECT_EQ(questionRect.top + questionRect.bottom, mainRect.top + mainRect.bottom);
}

// The run creates no directory here, so a rollback may offer the target but not its parent WORD.
// The user says Yes both times; with MINE.TXT inside, the target stays all the same.
TEST_F(SetupRunTest, ATargetThatExistedIsOfferedAndGoesOnlyWhenEmpty)
{
    std::filesystem::remove(bed.drive.HostPath("DISK1/D.TXT"));
    for (const bool withAFileOfTheUser : {false, true}) {
        bed.drive.MakeFolder("../d/GAMES/WORD/DATA");
        if (withAFileOfTheUser)
            bed.drive.WriteFile("../d/GAMES/WORD/DATA/MINE.TXT", "mine");
        // The log is the same in both rounds: a directory that stays because it holds something is
        // not reported in a further box.
        EXPECT_EQ(RunOnce({Reply::yesToAll}, {IDYES}), FourthSourceMissing() + Questions({"A.TXT"}) + Seen{DirectoryQuestion()});
        EXPECT_TRUE(InstalledFiles().empty());
        EXPECT_EQ(OnD("GAMES/WORD/DATA"), withAFileOfTheUser);
        EXPECT_TRUE(OnD("GAMES/WORD")) << "only the target is offered";
        ClearTarget();
    }
}

// NEW1 and NEW2 can be made and the third level cannot. The 200 letters become 400 bytes, more
// than the 255 that common host file systems allow for a name.
TEST_F(SetupRunTest, APathWhoseThirdNewLevelCannotBeMadeEndsBeforeTheCopy)
{
    // Each of these letters takes two bytes on the host: the name is too long for it.
    const std::string tooLong(200, '\xC9');
    const std::string target = "NEW1\\NEW2\\" + tooLong;
    RunScript script(bed);
    script.targets.push_back(Target{'D', target});
    script.RunMainDialog();
    // The box names the whole target, not the level that failed. No question follows, so the two
    // levels go without asking.
    EXPECT_EQ(script.seen, (Seen{Box(Message(IDS_CANNOT_CREATE_DIRECTORY, ("D:\\" + target).c_str())),
                                 Box(Message(IDS_CANNOT_ENTER_DIRECTORY))}));
    // NEW2 lay inside NEW1, so this one check covers both.
    EXPECT_FALSE(OnD("NEW1")) << "the two levels made are taken back";
}

TEST_F(SetupRunTest, ATargetThatCannotBeEnteredLeavesTheCurrentDriveAsItWas)
{
    // A plain file named WORD stands where the directory of that name would have to be made.
    bed.drive.WriteFile("../d/GAMES/WORD", "a file of the user's in the way\n");
    // 3 is C:. The run has to select D: to try the target, so a drive that was not given back
    // would read as 4 below.
    winlite::crt::_dos_setdrive(3, nullptr);
    RunScript script(bed);
    script.targets.push_back(kTarget);
    script.RunMainDialog();
    EXPECT_EQ(script.seen, (Seen{Box(Message(IDS_CANNOT_CREATE_DIRECTORY, kInstallDir)), Box(Message(IDS_CANNOT_ENTER_DIRECTORY))}));
    unsigned drive = 0;
    winlite::crt::_dos_getdrive(&drive);
    EXPECT_EQ(drive, 3u) << "the target's drive was selected to enter it, and is given back";
}

TEST_F(SetupRunTest, ACopyThatFailsBeforeAnyFileAsksOnlyAboutTheDirectory)
{
    // [Files] has no Files key here, so the copy fails before its first file. The target has
    // already been created by then, which is why the directory is still asked about.
    WriteIni(Ini("RequiredDiskSpace=1000", ""));
    EXPECT_EQ(RunOnce({}, {IDYES}), (Seen{Box(Message(IDS_NO_FILES_VALUE)), Box(Message(IDS_COPY_FAILED)),
                                         Box(Message(IDS_ROLLBACK)), DirectoryQuestion()}));
    EXPECT_FALSE(OnD("GAMES/WORD"));
    EXPECT_TRUE(OnD("GAMES"));
    // The removal went from D:'s root, and D: stays current.
    char path[260];
    EXPECT_STREQ(winlite::crt::_fullpath(path, ".", sizeof path), "D:\\");
}

TEST_F(SetupRunTest, ACancelledCopyKeepsTheFileCopiedLastForTheQuestions)
{
    RunScript script(bed);
    script.targets = {kTarget};
    script.cancelAfter = "Copying file 2 of 4...";
    script.boxAnswers = {IDYES, IDYES};
    script.replies = {Reply::yes, Reply::yes};
    script.RunMainDialog();
    EXPECT_EQ(script.seen, (Seen{Box(Message(IDS_CONFIRM_CANCEL)), Box(Message(IDS_CANCELLED)), Box(Message(IDS_ROLLBACK))} +
                            Questions({"A.TXT", "B.TXT"}) + Seen{DirectoryQuestion()}));
    EXPECT_TRUE(InstalledFiles().empty());
    EXPECT_FALSE(OnD("GAMES/WORD"));
}

TEST_F(SetupRunTest, AFullDiskPartWayThroughIsReportedAndNothingLetGoIsLeft)
{
    // The drive fills up while the third file is written.
    const std::string third = bed.BaseFolder() + "/d/GAMES/WORD/DATA/C.TXT";
    // A result other than 0 makes the operation fail with that error; 0 lets it go ahead. Paths
    // arrive as host paths, so `third` is built from the base folder and not from D:\. It is
    // captured by reference and has to outlive both runs.
    winlite::dos::SetFileFaultHookForTesting([&](winlite::dos::FileOperation operation, const std::string& path) {
        return operation == winlite::dos::FileOperation::write && path == third ? ENOSPC : 0;
    });
    const Seen failed = {Box(Message(IDS_CANNOT_UNCOMPRESS)), Box(Message(IDS_COPY_FAILED)), Box(Message(IDS_ROLLBACK))};
    // C.TXT is asked about although it is incomplete, because a part of it may already be on the
    // drive.
    EXPECT_EQ(RunOnce({Reply::yes, Reply::yes, Reply::yes}, {IDYES}),
              failed + Questions({"A.TXT", "B.TXT", "C.TXT"}) + Seen{DirectoryQuestion()});
    EXPECT_FALSE(OnD("GAMES/WORD"));

    // The first run left nothing, so the second starts from the same state without ClearTarget. No
    // keeps A.TXT, and the yes to all given at B.TXT covers C.TXT without a question. As A.TXT
    // stays, the directory is not asked about.
    EXPECT_EQ(RunOnce({Reply::no, Reply::yesToAll}), failed + Questions({"A.TXT", "B.TXT"}));
    EXPECT_EQ(InstalledFiles(), std::vector<std::string>{"A.TXT"}) << "the part written of C.TXT goes too";
}

// Both runs happen within one main dialog, so anything the first remembered would still be there
// for the second. The first removes its files but keeps the empty directories.
TEST_F(SetupRunTest, ASecondRunAfterAFailedOneStartsWithEmptyLists)
{
    std::filesystem::remove(bed.drive.HostPath("DISK1/D.TXT"));
    RunScript script(bed);
    script.targets = {kTarget, kTarget};
    script.replies = {Reply::yesToAll, Reply::yesToAll};
    script.boxAnswers = {IDNO, IDYES};
    script.RunMainDialog(2);
    const Seen once = FourthSourceMissing() + Questions({"A.TXT"}) + Seen{DirectoryQuestion()};
    EXPECT_EQ(script.seen, once + once);
    // The second run created no directory: only the target it found is offered and goes.
    EXPECT_FALSE(OnD("GAMES/WORD/DATA"));
    // WORD was created by the first run. A list of created directories carried over from that run
    // would take it away here.
    EXPECT_TRUE(OnD("GAMES/WORD"));
}

TEST_F(SetupRunTest, TheDriveCurrentAtStartIsCurrentAgainAfterExit)
{
    // Deleted before the child starts, so the child finds it missing too. Inside the child, the
    // inner block ends the application object, and with it comes the return to the first drive;
    // std::exit alone would not destroy it. Status 2 means the removal did not leave D: current, 1
    // that C: was not current again at the end.
    std::filesystem::remove(bed.drive.HostPath("DISK1/D.TXT"));
    // In a child process: the application object there is the test's own.
    EXPECT_EXIT(
        {
            unsigned drive = 0;
            {
                CSetupApp app;
                RunScript script(bed);
                script.targets = {kTarget};
                script.replies = {Reply::yesToAll};
                script.boxAnswers = {IDYES};
                script.RunMainDialog();
                winlite::crt::_dos_getdrive(&drive);
                if (drive != 4)
                    std::exit(2);  // the removal leaves the target's drive current
            }
            winlite::crt::_dos_getdrive(&drive);
            std::exit(drive == 3 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A quit request from the system in the middle of a run, made as the layer's pump makes it:
// the file being written goes, the earlier files that the run set aside are back, what the run
// copied whole and replaced nothing stays, and the program ends with status 0.
TEST_F(SetupRunTest, AQuitRequestDuringARunGivesBackWhatItReplacedAndRemovesAHalfWrittenFile)
{
    std::filesystem::remove(bed.drive.HostPath("DISK1/D.TXT"));
    // Ends with a slash, so that a file name can be appended as it stands.
    const std::string data = bed.BaseFolder() + "/d/GAMES/WORD/DATA/";
    const struct {
        const char* name;
        bool duringTheThirdFile;  // else at the first message box, the missing fourth source
        std::vector<std::string> left;
    } cases[] = {
        {"while the third file is written", true, {"A.TXT", "b.txt"}},
        {"while a message box is open", false, {"A.TXT", "C.TXT", "b.txt"}},
    };
    // The user's b.txt is the same file as B.TXT to the installer, so copying the second file
    // replaces it. In the first row A.TXT is whole and C.TXT is cut off; in the second C.TXT is
    // whole as well, and the run has stopped at the missing D.TXT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(bed.BaseFolder() + "/d/GAMES/WORD");
        bed.drive.MakeFolder("../d/GAMES/WORD/DATA");
        bed.drive.WriteFile("../d/GAMES/WORD/DATA/b.txt", "the user's own");
        EXPECT_EXIT(
            {
                CSetupApp app;
                winlite::dos::SetFileFaultHookForTesting([&](winlite::dos::FileOperation operation, const std::string& path) {
                    // The hook serves as a moment to act in, the writing of the third file. It
                    // injects no fault, as it returns 0 for every operation.
                    if (c.duringTheThirdFile && operation == winlite::dos::FileOperation::write && path == data + "C.TXT")
                        app.OnQuitRequest();
                    return 0;
                });
                const int token = winlite::Desktop::Instance().AddPollHandler([&] {
                    // The handler is polled at any time, also when no window is active, so the
                    // pointer is tested before use.
                    CWnd* active = winlite::Desktop::Instance().ActiveWindow();
                    if (!c.duringTheThirdFile && active && std::string(active->AutomationClass()) == "messagebox")
                        app.OnQuitRequest();
                });
                RunScript script(bed);
                script.targets = {kTarget};
                script.RunMainDialog();
                winlite::Desktop::Instance().RemovePollHandler(token);
                std::exit(3);  // the request was never made
            },
            testing::ExitedWithCode(0), "");
        // The child has ended, but its files are on the host drive, where this process can list
        // them. The listing takes in every name, so a leftover under some other name would show,
        // which InstalledFiles would miss.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            left.push_back(entry.path().filename().string());
        // A directory is listed in no particular order. Sorting puts capitals before small
        // letters, hence b.txt last in the expected lists.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << "nothing set aside or half written stays";
        // The name alone would not prove it: a copy of the distribution's B.TXT could stand there
        // under the user's spelling.
        EXPECT_EQ(bed.drive.ReadFile("../d/GAMES/WORD/DATA/b.txt"), "the user's own");
    }
}

}  // namespace

namespace {

TEST_F(SetupRunTest, AnInstallationIntoARootThatIsTakenBackKeepsTheDrive)
{
    std::filesystem::remove(bed.drive.HostPath("DISK1/D.TXT"));
    RunScript script(bed);
    script.targets = {Target{'D', "."}};
    script.replies = {Reply::yesToAll};
    script.boxAnswers = {IDYES};
    script.RunMainDialog();
    // The copy stage joins the root and the name with a backslash of its own.
    EXPECT_EQ(script.seen, (FourthSourceMissing() + Seen{Question("D:\\\\A.TXT"), DirectoryQuestion("D:\\")}));
    EXPECT_FALSE(OnD("A.TXT"));
    EXPECT_TRUE(OnD("GAMES"));
    EXPECT_TRUE(std::filesystem::is_directory(bed.BaseFolder() + "/d"));
}

}  // namespace
