// Waits of window-less code inside a command handler (a DDE transaction): the window keeps
// being painted and its timer ticks, input that arrives meanwhile is thrown away, and the
// program's own messages wait for the loop. And loops that sleep on files instead of
// turning on a short timer.

#include "TestDialogs.h"

#include "base/Wait.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

constexpr UINT IDC_WAIT = 1020;
constexpr UINT IDC_LATER = 1021;
constexpr UINT_PTR kTimer = 7;

// Waits for its socket in a command handler; its timer clicks a button, then answers.
class WaitingDialog : public uitest::RecordingDialog {
public:
    WaitingDialog() : RecordingDialog(uitest::IDD_BUTTONS) { ::socketpair(AF_UNIX, SOCK_STREAM, 0, m_pair); }
    ~WaitingDialog() override
    {
        ::close(m_pair[0]);
        ::close(m_pair[1]);
    }

    int answerAtTick = 3;  // 0: never
    winlite::WaitResult result = winlite::WaitResult::Failed;
    int ticksDuringWait = 0;
    bool paintedDuringWait = false;
    bool waiting = false;

    BOOL OnInitDialog() override
    {
        RecordingDialog::OnInitDialog();
        PostMessage(WM_COMMAND, IDC_WAIT, 0);
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (wParam == IDC_WAIT) {
            Invalidate();
            SetTimer(kTimer, 20, nullptr);
            waiting = true;
            result = winlite::WaitForFile(m_pair[0], POLLIN, winlite::WaitClock::now() + std::chrono::milliseconds(400));
            waiting = false;
            KillTimer(kTimer);
            log.push_back("waited");
            return TRUE;
        }
        if (wParam == IDC_LATER) {
            log.push_back("later");
            EndDialog(IDOK);
            return TRUE;
        }
        return RecordingDialog::OnCommand(wParam, lParam);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kTimer && waiting) {
            ++ticksDuringWait;
            paintedDuringWait = paintedDuringWait || State().invalid.IsRectEmpty();
            if (ticksDuringWait == 1) {
                winlite::input::Click(GetDlgItem(uitest::IDC_FIRST));
                winlite::input::PressKey(VK_ESCAPE);
                PostMessage(WM_COMMAND, IDC_LATER, 0);
            }
            if (ticksDuringWait == answerAtTick)
                [[maybe_unused]] const ssize_t sent = ::send(m_pair[1], "!", 1, 0);
            return 0;
        }
        return RecordingDialog::WindowProc(message, wParam, lParam);
    }

private:
    int m_pair[2] = {-1, -1};
};

class WaitTest : public uitest::DialogTest {};

TEST_F(WaitTest, AWaitPaintsAndTicksAndThrowsInputAwayWhileTheProgramsMessagesWait)
{
    WaitingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.result, winlite::WaitResult::Ready);
    EXPECT_EQ(dialog.ticksDuringWait, 3);
    EXPECT_TRUE(dialog.paintedDuringWait);
    // The click and the Escape key came during the wait and went nowhere; the command the
    // program posted itself after them waited for the loop.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"waited", "later"}));
}

TEST_F(WaitTest, AWaitThatNothingAnswersEndsAtItsDeadline)
{
    WaitingDialog dialog;
    dialog.answerAtTick = 0;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.result, winlite::WaitResult::TimedOut);
    EXPECT_GE(dialog.ticksDuringWait, 2);
}

TEST_F(WaitTest, ALoopSleepsOnAWorkSourcesFileUntilItIsReady)
{
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    uitest::RecordingDialog dialog(uitest::IDD_BUTTONS);
    int idleCalls = 0;
    std::atomic<bool> givenUp = false;
    winlite::Desktop& desktop = winlite::Desktop::Instance();
    const int token = desktop.AddWorkSource(
        [&](std::vector<pollfd>& files) { files.push_back(pollfd{pipe[0], POLLIN, 0}); },
        [&] {
            // A loop that turns on a timer never sleeps as the writer waits for.
            if (++idleCalls > 100) {
                givenUp = true;
                dialog.EndDialog(IDABORT);
                return;
            }
            char byte = 0;
            pollfd file{pipe[0], POLLIN, 0};
            if (::poll(&file, 1, 0) == 1 && ::read(pipe[0], &byte, 1) == 1)
                dialog.EndDialog(IDCANCEL);
        });
    // The file becomes ready only once the loop has gone to sleep on it.
    const pid_t loopThread = ::gettid();
    std::thread writer([&] {
        while (!givenUp && !winlite::testing::SleepsUntilAFileIsReady(loopThread))
            std::this_thread::yield();
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], "x", 1);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    writer.join();
    desktop.RemoveWorkSource(token);
    ::close(pipe[0]);
    ::close(pipe[1]);
    // It looked at its source before it slept and once the file was ready.
    EXPECT_LT(idleCalls, 10);
}

}  // namespace
