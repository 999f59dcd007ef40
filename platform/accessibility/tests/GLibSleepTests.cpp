// GLib's default context served by the layer's one sleep: its time-outs and its files wake
// the loop and are dispatched there, on the loop's own thread.

#include "accessibility/GLibSleep.h"

#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <glib-unix.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace {

using winlite::Desktop;
using winlite::accessibility::GLibSleep;

class GLibSleepTest : public testing::Test {
protected:
    GLibSleepTest()
    {
        // Prepare adds the files to wait on before a sleep and Finish is given them after it. Both
        // hooks capture this fixture, so the destructor takes the source out while m_sleep still
        // exists.
        m_token = Desktop::Instance().AddSleepSource(
            [this](std::vector<pollfd>& files) { return m_sleep.Prepare(files); },
            [this](std::span<const pollfd> files) { m_sleep.Finish(files); });
    }
    ~GLibSleepTest() override { Desktop::Instance().RemoveSleepSource(m_token); }

    winlite::testing::NullDisplay m_display;
    GLibSleep m_sleep;
    int m_token = 0;
};

TEST_F(GLibSleepTest, ATimeOutEndsTheSleepAndIsDispatchedOnTheLoopsThread)
{
    std::thread::id ranOn;
    g_timeout_add(
        20, [](gpointer ranOnThread) {
            *static_cast<std::thread::id*>(ranOnThread) = std::this_thread::get_id();
            return G_SOURCE_REMOVE;
        },
        &ranOn);
    const auto start = std::chrono::steady_clock::now();
    // A default-constructed id belongs to no thread, so it stands for "not run yet". The loop
    // allows for sleeps that end for another reason.
    while (ranOn == std::thread::id())
        Desktop::Instance().WaitForWork();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The bound is 5 ms below the 20 ms asked for, so a slightly early wake passes but a time-out
    // served at once does not.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

TEST_F(GLibSleepTest, AFileThatGLibWatchesWakesTheSleep)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    bool readable = false;
    g_unix_fd_add(
        pipeEnds[0], G_IO_IN,
        [](gint, GIOCondition, gpointer flag) {
            *static_cast<bool*>(flag) = true;
            // The byte is never read, so the pipe stays readable; a source that was kept would be
            // dispatched again and again.
            return G_SOURCE_REMOVE;
        },
        &readable);
    // The writer touches only the pipe. The flag is set by the callback on the loop's thread, so
    // it needs no lock.
    std::thread writer([end = pipeEnds[1]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(::write(end, "x", 1), 1);
    });
    while (!readable)
        Desktop::Instance().WaitForWork();
    writer.join();
    EXPECT_TRUE(readable);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(GLibSleepTest, AnIdleSourceIsServedWithoutTheLoopWaiting)
{
    int runs = 0;
    g_idle_add(
        [](gpointer count) {
            ++*static_cast<int*>(count);
            return G_SOURCE_REMOVE;
        },
        &runs);
    const auto start = std::chrono::steady_clock::now();
    // A single call has to be enough: there is no loop around it to hide a source served late.
    Desktop::Instance().WaitForWork();
    EXPECT_EQ(runs, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

}  // namespace
