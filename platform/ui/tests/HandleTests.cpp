// Handles that outlive their windows: every call that takes one fails without following it,
// and what was queued or timed for the window goes away with it.

#include "TestDialogs.h"

#include "ui/windows/Desktop.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <memory>

using uitest::RecordingDialog;
using winlite::testing::UiScript;

namespace {

// A child window that counts what reaches it.
class CountingWindow : public CWnd {
public:
    // Keeps a reference, not a copy, so the counter must outlive the window. In these tests it is
    // the fixture's `received`, which can still be read after the window object has been freed.
    explicit CountingWindow(int& received) : m_received(received) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only the two kinds of message the tests post or time are counted. Creation, text and
        // other messages pass through uncounted, so a total of 0 means that neither kind arrived.
        if (message == WM_USER || message == WM_TIMER)
            ++m_received;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int& m_received;
};

// Keeps the child window, its handle and its counter outside the dialog that `Run` makes, so a
// step can destroy or free the child while the dialog is still running, and the test can read the
// results afterwards.
class HandleTest : public uitest::DialogTest {
protected:

    // Runs the buttons dialog with a counting child made on the heap, then `steps`.
    void Run(const std::vector<std::function<void(RecordingDialog&)>>& steps)
    {
        RecordingDialog dialog(uitest::IDD_BUTTONS);
        UiScript script;
        script.Then([&] {
            child = std::make_unique<CountingWindow>(received);
            // The child is created inside the first step because it needs the dialog's window as
            // its parent, and that exists only once `DoModal` is under way.
            child->CreateChild(&dialog, "static", "", 77, WS_VISIBLE, CRect(0, 0, 10, 10));
            handle = child.get();
        });
        // The steps are captured by reference, which holds because `DoModal` returns before `Run`
        // does. Each step goes into the script separately, after the one that creates the child.
        for (const auto& step : steps)
            script.Then([&dialog, &step] { step(dialog); });
        // The closing step comes last: `DoModal` does not return until the dialog is ended.
        script.Then([&] { dialog.EndDialog(IDOK); });
        dialog.DoModal();
    }

    std::unique_ptr<CountingWindow> child;
    // Set once from the child's address and not cleared afterwards. After `child.reset()` it still
    // holds the old value, which is the stale handle the tests pass on.
    HWND handle = nullptr;
    int received = 0;
};

TEST_F(HandleTest, AHandleWhoseWindowIsGoneFailsEveryCall)
{
    // Every field starts at a value that is neither the live nor the failed answer, such as 99 for
    // a timer that should be 5 or 0. A step that did not run therefore fails the expectations.
    struct Answers {
        BOOL isWindow = -1;
        LRESULT sent = -1;
        BOOL posted = -1;
        UINT_PTR timer = 99;
        BOOL killed = -1;
        BOOL enabled = -1;
    };
    Answers live;
    Answers destroyed;
    Answers freed;
    // Puts the same six calls to the handle in each state. The order matters for the live window:
    // `KillTimer` answers TRUE because `SetTimer` has just made timer 5.
    auto ask = [&](Answers& answers) {
        answers.isWindow = IsWindow(handle);
        answers.sent = SendMessage(handle, WM_GETTEXTLENGTH);
        answers.posted = PostMessage(handle, WM_USER);
        answers.timer = SetTimer(handle, 5, 100);
        answers.killed = KillTimer(handle, 5);
        answers.enabled = IsWindowEnabled(handle);
    };
    Run({
        [&](RecordingDialog&) {
            // Gives the text length a known answer: "live" has 4 characters, so a sent message
            // that reaches the window returns 4, while a failed one returns 0.
            handle->SetWindowText("live");
            ask(live);
        },
        [&](RecordingDialog&) {
            // Forgets the WM_USER posted while the window was live, which may have been delivered
            // by now. From here on the count must stay at 0.
            received = 0;
            child->DestroyWindow();
            ask(destroyed);
        },
        // The object itself is freed: nothing may follow the handle now.
        [&](RecordingDialog&) {
            child.reset();
            ask(freed);
        },
    });
    EXPECT_EQ(live.isWindow, TRUE);
    EXPECT_EQ(live.sent, 4);
    EXPECT_EQ(live.posted, TRUE);
    EXPECT_EQ(live.timer, 5u);
    EXPECT_EQ(live.killed, TRUE);
    EXPECT_EQ(live.enabled, TRUE);
    // Both states must answer alike. With the object still in memory a call could read it and seem
    // to work; with the object freed there is nothing left to read.
    for (const Answers* gone : {&destroyed, &freed}) {
        EXPECT_EQ(gone->isWindow, FALSE);
        EXPECT_EQ(gone->sent, 0);
        EXPECT_EQ(gone->posted, FALSE);
        EXPECT_EQ(gone->timer, 0u);
        EXPECT_EQ(gone->killed, FALSE);
        EXPECT_EQ(gone->enabled, FALSE);
    }
    EXPECT_EQ(received, 0);
}

TEST_F(HandleTest, PostedMessagesAndTimersOfADestroyedWindowAreDropped)
{
    // Each pass calls `Run` again, which makes a new dialog and a new child, so the second pass
    // does not depend on what the first left behind.
    for (const bool freeTheObject : {false, true}) {
        SCOPED_TRACE(freeTheObject ? "object freed" : "window destroyed");
        received = 0;
        int receivedBeforeDestroy = -1;
        Run({
            [&](RecordingDialog&) {
                handle->SetTimer(1, 50);
                PostMessage(handle, WM_USER);
                PostMessage(handle, WM_USER);
                // Both wait in the queue, and the timer is due, when the window goes away.
                display.AdvanceClock(100);
                // Noted before the window goes, to show that the two messages and the timer were
                // still waiting. Without this, a late delivery and an early one would look the
                // same in the final count.
                receivedBeforeDestroy = received;
                if (freeTheObject)
                    child.reset();
                else
                    child->DestroyWindow();
            },
            [&](RecordingDialog&) { display.AdvanceClock(1000); },
            [&](RecordingDialog&) {},
        });
        EXPECT_EQ(receivedBeforeDestroy, 0);
        // By now the clock has moved on another 1000 ms, twenty periods of the 50 ms timer, and
        // one more step has run, so anything left over has had its chance to arrive.
        EXPECT_EQ(received, 0);
    }
}

TEST_F(HandleTest, TheDialogItselfIsNoWindowOnceItHasEnded)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    HWND whileOpen = nullptr;
    BOOL openAnswer = FALSE;
    UiScript script;
    script.Then([&] {
        // The handle is copied while the dialog is open, so that the same value can be asked about
        // after `DoModal` returns. The dialog object is still alive then; only its window has
        // ended.
        whileOpen = dialog.m_hWnd;
        openAnswer = IsWindow(whileOpen);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(openAnswer, TRUE);
    EXPECT_EQ(IsWindow(whileOpen), FALSE);
    EXPECT_EQ(PostMessage(whileOpen, WM_COMMAND, IDOK), FALSE);
    EXPECT_EQ(IsWindow(nullptr), FALSE);
}

}  // namespace
