/*
 * Plays the user while the code under test is held in modal dialogs. A poll handler, registered
 * for the life of the script, looks at the active window whenever the desktop is idle, tells its
 * kind by the controls it holds and passes it to the matching answer method. That method takes the
 * next entry from the front of its queue and sends a click or a key; the texts of boxes and
 * questions go into the log. A missing box answer or reply fails at once and leftovers fail when
 * Run ends, so a script has to match the run exactly.
 */
#include "SetupRunScript.h"

#include "SetupDlg.h"
#include "res/Dialogs.h"
#include "res/SetupStrings.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

namespace setup_run_testing {

using setup_testing::SetupTestbed;
using winlite::Desktop;

namespace {

// More answers than any run of these tests needs: a window that keeps coming back is a fault.
constexpr int kMostActions = 200;

bool HasButton(CWnd* window, int id) { return window->GetDlgItem(id) != nullptr; }

CRect ScreenRect(CWnd* window)
{
    RECT rect{};
    window->GetWindowRect(&rect);
    return CRect(rect);
}

}  // namespace

RunScript::RunScript(SetupTestbed& bed) : m_bed(bed)
{
    // The handler captures `this`, so the script must stay at one address and the destructor must
    // take the handler away again.
    m_pollToken = Desktop::Instance().AddPollHandler([this] { OnPoll(); });
}

RunScript::~RunScript() { Desktop::Instance().RemovePollHandler(m_pollToken); }

// With `runs` at 2 the main dialog is answered three times: Setup, Setup, then Exit. A count above
// 0 at the end means that the dialog closed early.
void RunScript::RunMainDialog(int runs)
{
    m_runsLeft = runs;
    CSetupDlg dialog;
    Run([&] { dialog.DoModal(); });
    EXPECT_EQ(m_runsLeft, 0) << "the main dialog closed before every run";
}

void RunScript::Run(const std::function<void()>& run)
{
    // OnPoll does nothing while this is false, so windows opened outside Run are left alone. It is
    // also cleared when the script gives up.
    m_running = true;
    run();
    m_running = false;
    EXPECT_TRUE(targets.empty()) << targets.size() << " directory choices were not asked for";
    EXPECT_TRUE(boxAnswers.empty()) << boxAnswers.size() << " Yes/No answers were not asked for";
    EXPECT_TRUE(replies.empty()) << replies.size() << " file questions were not asked";
}

void RunScript::OnPoll()
{
    if (!m_running || !Desktop::Instance().IsIdle())
        return;
    CWnd* active = Desktop::Instance().ActiveWindow();
    if (!active)
        return;
    // The copy dialog works on by itself; its pump between two files comes here too.
    if (HasButton(active, IDC_PROGRESS) && !winlite::testing::ActiveMessageBox()) {
        // Polls of the copy dialog return before the count below, so a long copy cannot use up the
        // limit on actions.
        SaveShot(active, "copy");
        AnswerCopyDialog();
        return;
    }
    // The count runs over the whole life of the script, not per run; the 201st action is the one
    // that fails.
    if (++m_actions > kMostActions) {
        ADD_FAILURE() << "the installer keeps asking";
        // Cleared before the dialog is ended, so that the script does not go on answering whatever
        // comes to the front next.
        m_running = false;
        if (auto* dialog = dynamic_cast<CDialog*>(active))
            dialog->EndDialog(IDABORT);
        return;
    }
    // A message box is looked for first; the other windows are then told apart by one control
    // each.
    if (CWnd* box = winlite::testing::ActiveMessageBox()) {
        SaveShot(box, "box");
        AnswerMessageBox(box);
    } else if (HasButton(active, IDC_YES_TO_ALL)) {
        SaveShot(active, "question");
        AnswerQuestion(active);
    } else if (HasButton(active, IDC_DRIVE)) {
        SaveShot(active, "directory");
        AnswerDirectoryDialog();
    } else if (HasButton(active, IDC_SETUP)) {
        SaveShot(active, "main");
        AnswerMainDialog(active);
    } else {
        CString caption;
        active->GetWindowText(caption);
        ADD_FAILURE() << "an unexpected window waits for input: " << active->State().className.GetString() << " \""
                      << caption.GetString() << "\" with " << active->State().children.size() << " controls";
        SaveShot(active, "unexpected");
        m_running = false;
        if (auto* dialog = dynamic_cast<CDialog*>(active))
            dialog->EndDialog(IDABORT);
    }
}

void RunScript::AnswerMainDialog(CWnd* dialog)
{
    mainRect = ScreenRect(dialog);
    if (m_runsLeft > 0) {
        --m_runsLeft;
        SetupTestbed::Click(IDC_SETUP);
    } else {
        SetupTestbed::Click(IDOK);
    }
}

void RunScript::AnswerDirectoryDialog()
{
    // An empty entry and an empty queue both press Cancel, but only the entry is consumed, so Run
    // can report a directory dialog that never opened.
    std::optional<Target> target;
    if (!targets.empty()) {
        target = targets.front();
        targets.pop_front();
    }
    if (!target) {
        SetupTestbed::Click(IDCANCEL);
        return;
    }
    CWnd* list = SetupTestbed::Control(IDC_DRIVE);
    const CString item = CString(std::string(1, target->drive).c_str()) + ":\\";
    // A start index of -1 searches the whole list, and a failed search gives a negative index. For
    // drive 'D' the item looked for is "D:\".
    const LRESULT index = list->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.GetString()));
    // A failed assertion leaves this method with the dialog still open and the target already
    // taken, so the next poll goes on with the next target or cancels.
    ASSERT_GE(index, 0) << "no drive " << target->drive << " offered";
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    SetupTestbed::Control(IDC_DIRECTORY)->SetWindowText(target->directory.c_str());
    SetupTestbed::Click(IDOK);
}

void RunScript::AnswerCopyDialog()
{
    if (!cancelAfter.empty() && std::string(SetupTestbed::TextOf(IDC_PROGRESS)) == cancelAfter) {
        // Cleared before the key is sent, so Escape is pressed once even if later polls still find
        // the same progress text.
        cancelAfter.clear();
        SetupTestbed::Press(VK_ESCAPE);
    }
}

void RunScript::AnswerMessageBox(CWnd* box)
{
    seen.push_back(Box(std::string(winlite::testing::MessageBoxText(box))));
    if (!HasButton(box, IDYES)) {
        SetupTestbed::Click(IDOK);
        return;
    }
    // Without a scripted answer the box still gets No, so the run can go on to its end and the
    // test fails instead of hanging.
    int answer = IDNO;
    if (boxAnswers.empty())
        ADD_FAILURE() << "no answer for: " << seen.back();
    else {
        answer = boxAnswers.front();
        boxAnswers.pop_front();
    }
    SetupTestbed::Click(answer);
}

void RunScript::AnswerQuestion(CWnd* dialog)
{
    const std::string text(SetupTestbed::TextOf(IDC_QUESTION));
    const std::string prefix = "Remove ";
    // "Remove C:\GAME\A.TXT?" has 21 characters; less the 7 of the prefix and the question mark,
    // the 13 of the path are logged. Text of any other form is logged whole.
    seen.push_back("question: " + (text.starts_with(prefix) && text.ends_with("?") ? text.substr(prefix.size(), text.size() - prefix.size() - 1) : text));
    questionRect = ScreenRect(dialog);
    // A missing reply falls back to Escape, which closes the question and keeps the file.
    Reply reply = Reply::escape;
    if (replies.empty())
        ADD_FAILURE() << "no reply for: " << seen.back();
    else {
        reply = replies.front();
        replies.pop_front();
    }
    switch (reply) {
    case Reply::yes:
        SetupTestbed::Click(IDC_YES);
        break;
    case Reply::no:
        SetupTestbed::Click(IDC_NO);
        break;
    case Reply::yesToAll:
        SetupTestbed::Click(IDC_YES_TO_ALL);
        break;
    case Reply::escape:
        SetupTestbed::Press(VK_ESCAPE);
        break;
    case Reply::closeBox:
        SetupTestbed::CloseBox();
        break;
    }
}

void RunScript::SaveShot(CWnd* window, const char* kind)
{
    // The same window is polled many times while it waits; its serial keeps that to one image.
    // With the prefix "run", the first would be named run-1-main.png.
    if (shotPrefix.empty() || window->State().serial == m_lastShotSerial)
        return;
    m_lastShotSerial = window->State().serial;
    const std::string name = shotPrefix + "-" + std::to_string(++m_shots) + "-" + kind + ".png";
    EXPECT_TRUE(setup_testing::SaveWindowImage(window, setup_testing::TestOutputPath(name))) << name;
}

std::string Message(UINT id)
{
    CString text;
    text.LoadString(id);
    return std::string(text);
}

std::string Message(UINT id, const char* argument)
{
    CString text;
    text.Format(id, argument);
    return std::string(text);
}

std::string MessageWithLetter(UINT id, char letter)
{
    CString text;
    text.Format(id, letter);
    return std::string(text);
}

std::string Box(const std::string& text) { return "box: " + text; }

// AnswerQuestion builds its log entry with the same prefix by hand, so the two must change
// together.
std::string Question(const std::string& file) { return "question: " + file; }

}  // namespace setup_run_testing
