// Quit requests from the system (SIGTERM, SIGINT, SIGHUP) reach the application object from
// every pump of the layer, and wake the layer's sleep.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "base/Wait.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/QuitRequests.h"
#include "ui/windows/WinApp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <thread>
#include <unistd.h>

using winlite::testing::UiScript;

namespace {

// OnQuitRequest never returns: here it leaves by an exception the test catches.
struct QuitRequested {};

class QuitTestApp : public CWinApp {
public:
    int requests = 0;
    void OnQuitRequest() override
    {
        ++requests;
        throw QuitRequested{};
    }
};

class QuitRequestTest : public uitest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        winlite::Desktop::Instance().SetQuitRequests(&m_requests);
    }
    void TearDown() override { winlite::Desktop::Instance().SetQuitRequests(nullptr); }

    // Runs a dialog whose one step raises `signal` and then goes on with `pump`; true when
    // the application was asked to quit.
    bool QuitsFrom(int signal, const std::function<void()>& pump)
    {
        uitest::RecordingDialog dialog(uitest::IDD_BUTTONS);
        UiScript script;
        script.Then([&] {
            ::raise(signal);
            pump();
        });
        script.Then([&] { dialog.EndDialog(IDOK); });
        try {
            dialog.DoModal();
        } catch (const QuitRequested&) {
            return app.requests == 1;
        }
        return false;
    }

    QuitTestApp app;

private:
    winlite::QuitRequests m_requests;
};

TEST_F(QuitRequestTest, EveryPumpServesTheRequest)
{
    struct Case {
        const char* pump;
        int signal;
        std::function<void()> run;
    };
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const Case cases[] = {
        {"the modal loop", SIGTERM, [] {}},
        {"a message box", SIGINT, [] { AfxMessageBox("Still there?", MB_OK); }},
        {"PeekMessage", SIGHUP,
         [] {
             MSG msg;
             ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
         }},
        {"a wait for a file", SIGTERM,
         [&] { winlite::WaitForFile(pipe[0], POLLIN, winlite::WaitClock::now() + std::chrono::seconds(30)); }},
        {"a paint-only pump", SIGINT, [] { winlite::Desktop::Instance().RunPollHandlers(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pump);
        app.requests = 0;
        EXPECT_TRUE(QuitsFrom(c.signal, c.run));
    }
    ::close(pipe[0]);
    ::close(pipe[1]);
}

TEST_F(QuitRequestTest, ARequestWakesALoopThatSleeps)
{
    uitest::RecordingDialog dialog(uitest::IDD_BUTTONS);
    const pid_t loopThread = ::gettid();
    // Nothing else could ever wake the loop: it sleeps until the request comes.
    std::thread requester([&] {
        while (!winlite::testing::SleepsUntilAFileIsReady(loopThread))
            std::this_thread::yield();
        ::kill(::getpid(), SIGTERM);
    });
    bool quit = false;
    try {
        dialog.DoModal();
    } catch (const QuitRequested&) {
        quit = true;
    }
    requester.join();
    EXPECT_TRUE(quit);
    EXPECT_EQ(app.requests, 1);
}

}  // namespace
