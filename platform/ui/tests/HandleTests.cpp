// Handles that outlive their windows: every call that takes one fails without following it,
// and what was queued or timed for the window goes away with it.

#include "TestDialogs.h"

#include "ui/windows/Desktop.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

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

class HandleTest : public uitest::DialogTest {
protected:

    // Runs the buttons dialog with a counting child made on the heap, then `steps`.
    void Run(const std::vector<std::function<void(RecordingDialog&)>>& steps)
    {
        RecordingDialog dialog(uitest::IDD_BUTTONS);
        UiScript script;
        script.Then([&] {
            child = std::make_unique<CountingWindow>(received);
            child->CreateChild(&dialog, "static", "", 77, WS_VISIBLE, CRect(0, 0, 10, 10));
            handle = child->m_hWnd;
        });
        for (const auto& step : steps)
            script.Then([&dialog, &step] { step(dialog); });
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
            child->SetWindowText("live");
            ask(live);
        },
        [&](RecordingDialog&) {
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

// A stale handle stays stale when a new window takes its slot in the registry, or its
// object's very address: the new window has a handle of its own.
TEST_F(HandleTest, AStaleHandleFindsNothingAfterItsSlotAndAddressAreUsedAgain)
{
    struct Answers {
        BOOL isWindow = -1;
        LRESULT sent = -1;
        BOOL posted = -1;
        UINT_PTR timer = 99;
        BOOL enabled = -1;
        BOOL visible = -1;
        HWND item = nullptr;
        HWND parent = nullptr;
        HWND focusBefore = nullptr;
        BOOL destroyed = -1;
    };
    auto ask = [](HWND hwnd, Answers& answers) {
        answers.isWindow = IsWindow(hwnd);
        answers.sent = SendMessage(hwnd, WM_GETTEXTLENGTH);
        answers.posted = PostMessage(hwnd, WM_USER);
        answers.timer = SetTimer(hwnd, 5, 100);
        answers.enabled = EnableWindow(hwnd, TRUE);
        answers.visible = IsWindowVisible(hwnd);
        answers.item = GetDlgItem(hwnd, 1);
        answers.parent = GetParent(hwnd);
        answers.focusBefore = SetFocus(hwnd);
        answers.destroyed = DestroyWindow(hwnd);
    };
    // The same storage holds the old window and the new one, so the address is the same.
    std::optional<CountingWindow> storage;
    int newReceived = 0;
    HWND stale = nullptr;
    HWND fresh = nullptr;
    CWnd* staleAddress = nullptr;
    CWnd* freshAddress = nullptr;
    Answers staleAnswers;
    LRESULT freshSent = -1;
    CWnd* foundFresh = nullptr;
    CWnd* foundStale = reinterpret_cast<CWnd*>(1);
    HWND staleDialogItem = reinterpret_cast<HWND>(1);
    Run({[&](RecordingDialog& dialog) {
             storage.emplace(received);
             storage->CreateChild(&dialog, "static", "old", 88, WS_VISIBLE, CRect(0, 0, 10, 10));
             stale = storage->m_hWnd;
             staleAddress = &*storage;
             storage.reset();
             storage.emplace(newReceived);
             storage->CreateChild(&dialog, "static", "new!", 88, WS_VISIBLE, CRect(0, 0, 10, 10));
             fresh = storage->m_hWnd;
             freshAddress = &*storage;
             received = 0;
             newReceived = 0;
             ask(stale, staleAnswers);
             staleDialogItem = GetDlgItem(dialog.m_hWnd, 88);
             foundStale = CWnd::FromHandle(stale);
             foundFresh = CWnd::FromHandle(fresh);
             freshSent = SendMessage(fresh, WM_GETTEXTLENGTH);
         },
         [&](RecordingDialog&) { storage.reset(); }});
    ASSERT_EQ(freshAddress, staleAddress);
    EXPECT_NE(fresh, stale);
    EXPECT_EQ(foundStale, nullptr);
    EXPECT_EQ(foundFresh, freshAddress);
    EXPECT_EQ(freshSent, 4);
    EXPECT_EQ(staleDialogItem, fresh);
    EXPECT_EQ(staleAnswers.isWindow, FALSE);
    EXPECT_EQ(staleAnswers.sent, 0);
    EXPECT_EQ(staleAnswers.posted, FALSE);
    EXPECT_EQ(staleAnswers.timer, 0u);
    EXPECT_EQ(staleAnswers.enabled, FALSE);
    EXPECT_EQ(staleAnswers.visible, FALSE);
    EXPECT_EQ(staleAnswers.item, nullptr);
    EXPECT_EQ(staleAnswers.parent, nullptr);
    EXPECT_EQ(staleAnswers.focusBefore, nullptr);
    EXPECT_EQ(staleAnswers.destroyed, FALSE);
    // Nothing meant for the stale handle reached the window that now stands where it stood.
    EXPECT_EQ(newReceived, 0);
}

// A value that never was a handle, such as a window object's address, names no window.
TEST_F(HandleTest, AWindowsAddressIsNoHandle)
{
    BOOL addressIsWindow = TRUE;
    BOOL handleIsWindow = FALSE;
    Run({[&](RecordingDialog& dialog) {
        addressIsWindow = IsWindow(reinterpret_cast<HWND>(static_cast<CWnd*>(&dialog)));
        handleIsWindow = IsWindow(dialog.m_hWnd);
    }});
    EXPECT_EQ(addressIsWindow, FALSE);
    EXPECT_EQ(handleIsWindow, TRUE);
}

TEST_F(HandleTest, PostedMessagesAndTimersOfADestroyedWindowAreDropped)
{
    for (const bool freeTheObject : {false, true}) {
        SCOPED_TRACE(freeTheObject ? "object freed" : "window destroyed");
        received = 0;
        int receivedBeforeDestroy = -1;
        Run({
            [&](RecordingDialog&) {
                SetTimer(handle, 1, 50);
                PostMessage(handle, WM_USER);
                PostMessage(handle, WM_USER);
                // Both wait in the queue, and the timer is due, when the window goes away.
                display.AdvanceClock(100);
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
