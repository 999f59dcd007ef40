// The queue, timers, the pump and modal loops.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "ui/windows/Desktop.h"
#include "ui/input/InputInjector.h"
#include "ui/windows/ModalLoop.h"
#include "ui/testing/NullBackend.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using uitest::RecordingDialog;
using winlite::testing::UiScript;

namespace {

// These ids lie outside the control ids of the test dialogs (1001 to 1014), so a logged or mapped
// command cannot be taken for a real button.
constexpr UINT IDC_POSTED = 2001;
constexpr UINT IDC_SHOW_BOX = 2002;
constexpr UINT IDC_NESTED = 2003;

class LoopTest : public uitest::DialogTest {};

// Posts a command to itself on opening and notes whether it was on the screen by then.
class PostingDialog : public RecordingDialog {
public:
    PostingDialog() : RecordingDialog(uitest::IDD_BUTTONS) {}
    bool visibleWhenPostedRan = false;
    bool ranInsideInit = false;
    bool inInit = false;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The flag is up just while PostMessage runs. If posting called the handler directly,
        // OnPosted would see it set and ranInsideInit would become true.
        inInit = true;
        PostMessage(WM_COMMAND, IDC_POSTED, 0);
        inInit = false;
        return TRUE;
    }
    void OnPosted()
    {
        ranInsideInit = inInit;
        visibleWhenPostedRan = IsWindowVisible() != FALSE;
        // The posted id doubles as the dialog's result, so a DoModal that answers 2001 proves this
        // handler ended it and not OK or Cancel.
        EndDialog(IDC_POSTED);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PostingDialog, RecordingDialog)
    ON_COMMAND(IDC_POSTED, OnPosted)
END_MESSAGE_MAP()

TEST_F(LoopTest, APostedCommandRunsAfterTheDialogIsShown)
{
    PostingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), static_cast<int>(IDC_POSTED));
    EXPECT_FALSE(dialog.ranInsideInit);
    EXPECT_TRUE(dialog.visibleWhenPostedRan);
}

TEST_F(LoopTest, ASentMessageRunsAtOnceAndAPostedOneWaitsForTheLoop)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    std::vector<std::string> seenDuringSend;
    // The log is copied inside the step, before control returns to the loop. 3001 is posted first,
    // yet the copy holds just 3002, because SendMessage calls the window procedure directly; 3001
    // follows once the step has returned. Neither id has a handler: RecordingDialog::OnCommand
    // logs them before the message map is searched.
    uitest::RunSteps(dialog, {[&] {
        dialog.PostMessage(WM_COMMAND, 3001, 0);
        dialog.SendMessage(WM_COMMAND, 3002, 0);
        seenDuringSend = dialog.log;
    }});
    EXPECT_EQ(seenDuringSend, (std::vector<std::string>{"command 3002"}));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 3002", "command 3001"}));
}

TEST_F(LoopTest, ThePumpReturnsOnAnEmptyQueue)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    std::vector<std::string> afterPump;
    uitest::RunSteps(dialog, {[&] {
        dialog.PostMessage(WM_COMMAND, 3001, 0);
        dialog.PostMessage(WM_COMMAND, 3002, 0);
        // Both commands are handled within this call, in the order posted, although the step
        // itself is still running. The copy taken right after it separates the pump's work from
        // what the outer loop would do later.
        EXPECT_TRUE(winlite::PumpWaitingMessages());
        afterPump = dialog.log;
        MSG msg;
        EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    }});
    EXPECT_EQ(afterPump, (std::vector<std::string>{"command 3001", "command 3002"}));
}

TEST_F(LoopTest, TimerTicksNeverOvertakePostedMessagesAndNeverPileUp)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    uitest::RunSteps(dialog, {[&] {
                                  // With a period of 100, moving the clock by 500 makes five ticks
                                  // due before the command is even posted. The expected log still
                                  // has the command first and then a single tick: a timer is
                                  // looked at after posted messages, and missed periods merge into
                                  // one.
                                  dialog.SetTimer(1, 100);
                                  // Five periods pass while the program is busy: one tick waits, not five.
                                  display.AdvanceClock(500);
                                  dialog.PostMessage(WM_COMMAND, 3001, 0);
                              },
                              [&] { dialog.KillTimer(1); }});
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 3001", "tick 1"}));
}

// Opens a message box from a command and counts the ticks that arrive while it is open.
class TickingDialog : public RecordingDialog {
public:
    TickingDialog() : RecordingDialog(uitest::IDD_BUTTONS) {}
    int ticksDuringBox = 0;
    bool boxOpen = false;
    int answer = 0;

    void OnShowBox()
    {
        // AfxMessageBox does not return until the box is answered, so the flag has to be set
        // before it. The ticks are dispatched by the box's own loop, which means OnTimer runs
        // while this handler is still on the stack.
        boxOpen = true;
        answer = AfxMessageBox("Waiting", MB_OK | MB_ICONINFORMATION);
        boxOpen = false;
        EndDialog(IDOK);
    }
    void OnTimer(UINT_PTR)
    {
        // Ticks before or after the box do not count, so the total says something about the box's
        // loop alone.
        if (!boxOpen)
            return;
        // Three ticks behind the box, then the user presses Enter on it.
        if (++ticksDuringBox == 3)
            winlite::input::PressKey(VK_RETURN);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TickingDialog, RecordingDialog)
    ON_COMMAND(IDC_SHOW_BOX, OnShowBox)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(LoopTest, TimerTicksArriveWhileAMessageBoxIsOpen)
{
    TickingDialog dialog;
    UiScript script;
    // The step waits until the dialog is open, since both the timer and the posted command need
    // its window. No later step answers the box; OnTimer does that itself on the third tick.
    script.Then([&] {
        dialog.SetTimer(1, 1000);
        dialog.PostMessage(WM_COMMAND, IDC_SHOW_BOX, 0);
    });
    dialog.DoModal();
    // Exactly three: the Enter pressed on the third tick closes the box before a fourth tick is
    // counted.
    EXPECT_EQ(dialog.ticksDuringBox, 3);
    EXPECT_EQ(dialog.answer, IDOK);
}

// Runs a second dialog from a command; notes the order of events and the results.
class OuterDialog : public RecordingDialog {
public:
    OuterDialog() : RecordingDialog(uitest::IDD_BUTTONS) {}
    // Borrowed from the test, which must set it before the nested command arrives, as OnNested
    // uses it without a check.
    std::vector<std::string>* events = nullptr;
    // Starts as true, the failing value, so the test also fails if the inner step never runs.
    bool ownerEnabledDuringInner = true;

    void OnNested()
    {
        RecordingDialog inner(uitest::IDD_NO_DEFAULT);
        UiScript script;
        // The step is queued before inner.DoModal because that call blocks. It runs inside the
        // inner loop, where the owner must be disabled and the inner dialog active.
        script.Then([&] {
            ownerEnabledDuringInner = IsWindowEnabled() != FALSE;
            events->push_back("inner open, active is inner: " +
                              std::to_string(CWnd::GetActiveWindow() == &inner));
            inner.EndDialog(5);
        });
        const int innerResult = inner.DoModal();
        // By now the inner loop has ended, so the owner must be enabled and active again. The
        // results 5 and 7 differ so that a value handed to the wrong loop would show in the
        // events.
        events->push_back("inner returned " + std::to_string(innerResult) +
                          ", outer enabled: " + std::to_string(IsWindowEnabled()) +
                          ", outer active: " + std::to_string(CWnd::GetActiveWindow() == this));
        EndDialog(7);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OuterDialog, RecordingDialog)
    ON_COMMAND(IDC_NESTED, OnNested)
END_MESSAGE_MAP()

TEST_F(LoopTest, NestedModalLoopsReturnTheirResultsInOrder)
{
    std::vector<std::string> events;
    OuterDialog outer;
    outer.events = &events;
    UiScript script;
    script.Then([&] { outer.PostMessage(WM_COMMAND, IDC_NESTED, 0); });
    const int outerResult = outer.DoModal();
    events.push_back("outer returned " + std::to_string(outerResult));
    EXPECT_FALSE(outer.ownerEnabledDuringInner);
    EXPECT_EQ(events, (std::vector<std::string>{"inner open, active is inner: 1",
                                                "inner returned 5, outer enabled: 1, outer active: 1",
                                                "outer returned 7"}));
}

TEST_F(LoopTest, EndDialogInsideInitEndsBeforeTheLoopRuns)
{
    struct EndsAtOnce : RecordingDialog {
        EndsAtOnce() : RecordingDialog(uitest::IDD_BUTTONS) {}
        BOOL OnInitDialog() override
        {
            EndDialog(42);
            return TRUE;
        }
    } dialog;
    // There is no script and no posted message here, so nothing else could end the dialog. The 42
    // set during OnInitDialog has to be enough for DoModal to return.
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(LoopTest, AnUnknownTemplateAnswersMinusOne)
{
    // No template is registered under this number, so no window can be made and DoModal reports
    // failure as -1.
    CDialog dialog(4711);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(LoopTest, AModalLoopRunsOnlyOnce)
{
    winlite::ModalLoop loop;
    // A result given before Run is kept: the first Run hands back 3 without waiting. The loop is
    // then used up, and a second Run answers -1 and does not repeat the 3.
    loop.Done(3);
    EXPECT_EQ(loop.Run(), 3);
    EXPECT_EQ(loop.Run(), -1);
}

TEST_F(LoopTest, ALoopWithNothingThatCouldHappenFailsInsteadOfHanging)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    // With no script, timer or posted message, no event could ever arrive, so the wait throws. The
    // handle is checked afterwards because the window must be destroyed even when DoModal is left
    // by an exception.
    EXPECT_THROW(dialog.DoModal(), winlite::NothingToWaitFor);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
