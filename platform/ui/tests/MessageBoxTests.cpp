// Message boxes: what each kind answers, and where it opens.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <functional>

#include <gtest/gtest.h>

using uitest::RecordingDialog;
using winlite::kModAlt;
using winlite::testing::UiScript;
namespace input = winlite::input;

namespace {

class MessageBoxTest : public uitest::DialogTest {};

// One way of answering a box. The action gets the open box, but those that press keys ignore it,
// because keys go to whatever has the focus.
struct BoxCase {
    const char* name;
    UINT style;
    std::function<void(CWnd* box)> action;
    int answer;  // 0: the box must still be open after the action
};

TEST_F(MessageBoxTest, MessageBoxAnswers)
{
    // MB_OK is zero, so a style with only an icon is still an OK box. Its single button also
    // serves as the cancel answer, whereas a Yes/No box has no cancel button, and so Escape, the
    // close box and Alt+F4 must leave it open.
    const std::vector<BoxCase> cases = {
        {"OK answers IDOK", MB_OK | MB_ICONEXCLAMATION, [](CWnd*) { input::PressKey(VK_RETURN); }, IDOK},
        {"Escape on an OK box answers IDOK", MB_ICONINFORMATION, [](CWnd*) { input::PressKey(VK_ESCAPE); }, IDOK},
        {"the close box of an OK box answers IDOK", MB_ICONEXCLAMATION, [](CWnd* box) { input::CloseBox(box); }, IDOK},
        {"Yes answers IDYES", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey('Y', kModAlt); }, IDYES},
        {"N on the focused Yes button answers IDNO", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey('N'); }, IDNO},
        {"Enter takes the first button", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey(VK_RETURN); }, IDYES},
        {"Escape on a Yes/No box does nothing", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey(VK_ESCAPE); }, 0},
        {"the close box of a Yes/No box does nothing", MB_YESNO | MB_ICONQUESTION, [](CWnd* box) { input::CloseBox(box); }, 0},
        {"Alt+F4 on a Yes/No box does nothing", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey(VK_F4, kModAlt); }, 0},
        {"a click on No answers IDNO", MB_YESNO | MB_ICONQUESTION, [](CWnd* box) { input::Click(box->GetDlgItem(IDNO)); }, IDNO},
    };
    for (const BoxCase& row : cases) {
        SCOPED_TRACE(row.name);
        bool openAfterAction = false;
        // The script is set up before the box opens, because `AfxMessageBox` returns only when the
        // box has been answered and the steps have to run meanwhile.
        UiScript script;
        script.Then([&] { row.action(winlite::testing::ActiveMessageBox()); });
        script.Then([&] {
            CWnd* box = winlite::testing::ActiveMessageBox();
            // Runs after the action has been handled. No active box means that the action closed
            // it; otherwise the box is closed here with IDNO, or the call below would not return.
            openAfterAction = box != nullptr;
            if (box)
                box->SendMessage(WM_COMMAND, IDNO);
        });
        const int answer = AfxMessageBox("Question", row.style);
        // For these rows IDNO is the answer given by the second step, not by the action.
        // `openAfterAction` is what shows that the action left the box alone.
        if (row.answer == 0) {
            EXPECT_TRUE(openAfterAction);
            EXPECT_EQ(answer, IDNO);
        } else {
            EXPECT_EQ(answer, row.answer);
        }
    }
}

TEST_F(MessageBoxTest, AMessageBoxIsModalOverTheActiveWindowAndCentredOnIt)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    bool ownerDisabled = false;
    CRect boxRect;
    CRect ownerRect;
    CString caption;
    UiScript script;
    // Posted and not sent, so this step finishes before the box opens. A step that opened the box
    // itself would be held up until the box was closed.
    script.Then([&] { dialog.PostMessage(WM_COMMAND, uitest::kShowBoxCommand, 0); });
    script.Then([&] {
        CWnd* box = winlite::testing::ActiveMessageBox();
        // Whether the owner is disabled and where both windows stand must be read while the box is
        // open; the key press that closes it therefore comes last in this step.
        ownerDisabled = !dialog.IsWindowEnabled();
        box->GetWindowRect(&boxRect);
        dialog.GetWindowRect(&ownerRect);
        box->GetWindowText(caption);
        input::PressKey(VK_RETURN);
    });
    // Ends the dialog only after the box has been answered, when the owner's own loop is running
    // again.
    script.Then([&] { dialog.EndDialog(IDOK); });
    uitest::DoModalShowingABoxOnCommand(dialog);
    EXPECT_TRUE(ownerDisabled);
    // The centres are compared to within one pixel because halving whole coordinates rounds: edges
    // of 10 and 21 give 15, not 15.5.
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
    // The call gives no caption of its own, so the box is expected to show the application's
    // title.
    EXPECT_EQ(caption, winlite::CurrentShell().ApplicationTitle());
}

}  // namespace
