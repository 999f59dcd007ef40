// The question of the rollback, and the rollback of the created files with it.

#include "SetupRunScript.h"
#include "SetupShellTestbed.h"

#include "QuestionDlg.h"
#include "SetupApp.h"
#include "SetupDlg.h"
#include "SetupIni.h"
#include "paint/Canvas.h"
#include "res/Dialogs.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using setup_run_testing::Question;
using setup_run_testing::Reply;
using setup_run_testing::RunScript;
using setup_testing::SetupTestbed;

// The caption is the only key these tests need: the question dialog shows it as its title.
const std::string kIni = "[Setup]\r\nCaption=Word Game Setup\r\n";

// The main dialog with the rollback of the created files within reach of the tests.
class RollbackDlg : public CSetupDlg {
public:
    using CSetupDlg::RemoveCreatedFiles;
};

// Both defaults are marks of a dialog that never ran: 0 is neither IDOK (1) nor IDCANCEL (2), so a
// result left unset fails every check made on it.
struct Opened {
    int result = 0;
    short answer = -1;
};

class QuestionDlgTest : public testing::Test {
protected:
    // `bed` is a member, so its SETUP.INI is in place before this body reads the caption from it.
    QuestionDlgTest() { theApp.m_pszAppName = GetSetupIniString("Setup", "Caption"); }

    // The step is handed over before DoModal, which returns only once the dialog has ended. So the
    // step must itself close the dialog, by a button, a key or the close box. The answer is read
    // from the dialog object, which outlives its window.
    Opened Open(const std::function<void()>& step)
    {
        bed.Do(step);
        CQuestionDlg dialog("Remove C:\\GAMES\\WORD\\DIALWD.DAT?");
        Opened opened;
        bed.Run([&] { opened.result = dialog.DoModal(); });
        opened.answer = dialog.m_nAnswer;
        return opened;
    }

    SetupTestbed bed{kIni};
};

TEST_F(QuestionDlgTest, EachButtonLeavesItsAnswerAndEndsWithOk)
{
    const struct {
        int button;
        short answer;
    } cases[] = {
        {IDC_YES, CQuestionDlg::answerYes},
        {IDC_NO, CQuestionDlg::answerNo},
        {IDC_YES_TO_ALL, CQuestionDlg::answerYesToAll},
    };
    for (const auto& c : cases) {
        const Opened opened = Open([&] { SetupTestbed::Click(c.button); });
        EXPECT_EQ(opened.result, IDOK) << c.button;
        EXPECT_EQ(opened.answer, c.answer) << c.button;
    }
}

// Dismissing the question must never count as consent to delete, so both ways out are held to the
// answer No.
TEST_F(QuestionDlgTest, EscapeAndTheCloseBoxCancelAndTheAnswerStaysNo)
{
    for (const auto& close : std::vector<std::function<void()>>{[] { SetupTestbed::Press(VK_ESCAPE); },
                                                               [] { SetupTestbed::CloseBox(); }}) {
        const Opened opened = Open(close);
        EXPECT_EQ(opened.result, IDCANCEL);
        EXPECT_EQ(opened.answer, CQuestionDlg::answerNo);
    }
    // Without a window no handler has run, so No has to come from the constructor; cancelling
    // merely leaves it alone.
    EXPECT_EQ(CQuestionDlg("never opened").m_nAnswer, CQuestionDlg::answerNo);
}

TEST_F(QuestionDlgTest, OpensWithTheCaptionTheQuestionAndTheFocusOnYes)
{
    const Opened opened = Open([] {
        CWnd* dialog = SetupTestbed::Active();
        CString caption;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, "Word Game Setup");
        EXPECT_EQ(SetupTestbed::TextOf(IDC_QUESTION), "Remove C:\\GAMES\\WORD\\DIALWD.DAT?");
        EXPECT_EQ(SetupTestbed::FocusId(), IDC_YES);
        EXPECT_EQ(static_cast<CDialog*>(dialog)->GetDefID(), 0u) << "no button is the default";

        EXPECT_EQ(setup_testing::CompareWithReference(dialog, "question"), "");
        // The icon at 5,4 (10,8 in pixels) is the green disc with its white mark.
        winlite::BackendWindow& surface = *dialog->State().surface;
        const auto canvas = winlite::paint::Canvas::Wrap(surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch());
        EXPECT_EQ(canvas.GetPixel(10 + 6, 8 + 20), winlite::paint::Color(0, 128, 0));
        EXPECT_EQ(canvas.GetPixel(10 + 15, 8 + 24), winlite::paint::Color(255, 255, 255));
        // Enter goes to the focused button, Yes.
        SetupTestbed::Press(VK_RETURN);
    });
    EXPECT_EQ(opened.answer, CQuestionDlg::answerYes);
}

// Three files the run created, and what each series of replies leaves of them.
class RemoveCreatedFilesTest : public testing::Test {
protected:
    // Each file holds its own name as content, which later tells a file of the run from a user's
    // file given back under the same name. The order of `files` is the order the questions are
    // expected in.
    RemoveCreatedFilesTest()
    {
        bed.drive.MakeFolder("GAME");
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
            bed.drive.WriteFile(std::string("GAME/") + name, name);
            files.Add(CString("C:\\GAME\\") + name);
        }
    }

    // Runs the rollback of `files`; answers whether all were let go.
    bool Remove(std::vector<Reply> replies)
    {
        RunScript script(bed);
        script.replies.assign(replies.begin(), replies.end());
        RollbackDlg dialog;
        // Neither TRUE nor FALSE, so a rollback that never sets it is not taken for one that let
        // all go.
        BOOL allLetGo = -1;
        script.Run([&] { dialog.RemoveCreatedFiles(files, setAside, allLetGo); });
        // Copied out because the script ends with this call, while the tests look at the questions
        // afterwards.
        asked = script.seen;
        return allLetGo == TRUE;
    }

    std::vector<std::string> Left() const
    {
        std::vector<std::string> left;
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            if (bed.drive.Exists(std::string("GAME/") + name))
                left.push_back(name);
        return left;
    }

    SetupTestbed bed{kIni};
    CStringArray files;
    CSetAsideFiles setAside;
    std::vector<std::string> asked;
};

TEST_F(RemoveCreatedFilesTest, RepliesDecideWhichFilesGo)
{
    const std::vector<std::string> all = {Question("C:\\GAME\\A.TXT"), Question("C:\\GAME\\B.TXT"),
                                          Question("C:\\GAME\\C.TXT")};
    const struct {
        const char* name;
        std::vector<Reply> replies;
        // How many of the three questions are asked, counted from the first. In the last case
        // A.TXT is asked about and kept, yes to all is given at B.TXT, and C.TXT goes unasked: 2
        // questions, A.TXT left, and not all let go.
        std::size_t questions;
        std::vector<std::string> left;
        bool allLetGo;
    } cases[] = {
        {"yes to all first", {Reply::yesToAll}, 1, {}, true},
        {"yes to each", {Reply::yes, Reply::yes, Reply::yes}, 3, {}, true},
        {"no on one", {Reply::yes, Reply::no, Reply::yes}, 3, {"B.TXT"}, false},
        {"escape on one", {Reply::escape, Reply::yes, Reply::yes}, 3, {"A.TXT"}, false},
        {"close box on one", {Reply::yes, Reply::closeBox, Reply::yes}, 3, {"B.TXT"}, false},
        {"yes to all after no", {Reply::no, Reply::yesToAll}, 2, {"A.TXT"}, false},
    };
    // The files are written anew for each case, but `files` is not refilled: the expected
    // questions rely on the rollback leaving the list as it was.
    for (const auto& c : cases) {
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            bed.drive.WriteFile(std::string("GAME/") + name, name);
        EXPECT_EQ(Remove(c.replies), c.allLetGo) << c.name;
        EXPECT_EQ(asked, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.questions))) << c.name;
        EXPECT_EQ(Left(), c.left) << c.name;
    }
}

// A.TXT and C.TXT replaced files of the user's, which the copy stage set aside.
TEST_F(RemoveCreatedFilesTest, AFileLetGoGivesBackTheFileItReplacedAndOneKeptDropsIt)
{
    // In the second case A.TXT is kept, so the run's content stays and the user's copy is dropped;
    // C.TXT is let go, so the user's file returns under its own lower-case name, c.txt.
    const struct {
        const char* name;
        std::vector<Reply> replies;
        std::vector<std::string> left;  // everything in C:\GAME afterwards
        const char* contentOfA;
        const char* contentOfC;
        bool allLetGo;
    } cases[] = {
        {"yes to all", {Reply::yesToAll}, {"A.TXT", "c.txt"}, "the user's A", "the user's C", true},
        {"no, then yes", {Reply::no, Reply::yes, Reply::yes}, {"A.TXT", "c.txt"}, "A.TXT", "the user's C", false},
        {"yes, yes, escape", {Reply::yes, Reply::yes, Reply::escape}, {"A.TXT", "C.TXT"}, "the user's A", "C.TXT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder is emptied, not just the three names, since a c.txt from the case
        // before may be a separate file on the host.
        for (const auto& entry : std::filesystem::directory_iterator(bed.drive.HostPath("GAME")))
            std::filesystem::remove(entry.path());
        bed.drive.WriteFile("GAME/A.TXT", "the user's A");
        bed.drive.WriteFile("GAME/c.txt", "the user's C");
        // Setting aside has to precede writing the run's files, or A.TXT would be overwritten.
        // C.TXT must find the user's c.txt despite the case.
        ASSERT_TRUE(setAside.SetAside("C:\\GAME\\A.TXT"));
        ASSERT_TRUE(setAside.SetAside("C:\\GAME\\C.TXT"));
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            bed.drive.WriteFile(std::string("GAME/") + name, name);

        EXPECT_EQ(Remove(c.replies), c.allLetGo);
        EXPECT_EQ(asked.size(), c.replies.size() == 1 ? 1u : 3u) << "the questions are as ever";
        // The folder is listed directly, as Left() would miss c.txt and any stray copy under
        // another name. Directory order is unspecified, hence the sort, which puts A.TXT first for
        // the content checks.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(bed.drive.HostPath("GAME")))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << "nothing set aside stays";
        EXPECT_EQ(bed.drive.ReadFile("GAME/" + c.left[0]), c.contentOfA);
        EXPECT_EQ(bed.drive.ReadFile("GAME/" + c.left[1]), c.contentOfC);
        EXPECT_EQ(setAside.GetCount(), 0);
    }
}

TEST_F(RemoveCreatedFilesTest, AFileThatIsAlreadyGoneStillCountsAsLetGo)
{
    // Nothing ever creates this file, yet it is asked about like the others and so needs a fourth
    // reply.
    files.Add("C:\\GAME\\NEVER.TXT");
    EXPECT_TRUE(Remove({Reply::yes, Reply::yes, Reply::yes, Reply::yes}));
    EXPECT_EQ(asked.back(), Question("C:\\GAME\\NEVER.TXT"));
    EXPECT_TRUE(Left().empty());
}

TEST_F(RemoveCreatedFilesTest, AnEmptyListAsksNothingAndLetsAllGo)
{
    files.RemoveAll();
    // With no file to decide on, the result must still be set to TRUE explicitly. The three files
    // on disk stay, because the rollback goes by the list and not by the folder.
    EXPECT_TRUE(Remove({}));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Left().size(), 3u);
}

}  // namespace
