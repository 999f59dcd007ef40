/*
 * Runs ViewerProcess against real child processes, with shell scripts standing in for the viewer.
 * Each fixture test writes its script into a fresh temporary folder, starts it through Show, and
 * learns what happened from files the script leaves there and from /proc. Those effects come at
 * their own pace, so the tests poll for them with a limit instead of expecting them at once. The
 * last test needs no process: it checks how the environment for a viewer is derived.
 */
#include "help/ViewerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace winlite::help {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Fake viewers are small shell scripts in a private folder.
class ViewerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/viewer-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path Script(const std::string& name, const std::string& body) {
        const fs::path path = m_folder / name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before anything can execute it.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(m_folder / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // An ended child keeps its /proc entry until its parent waits for it, so a missing entry
    // proves that it was reaped, not just that it ended.
    static bool IsGone(int pid) { return !fs::exists("/proc/" + std::to_string(pid)); }
    bool WaitForFile(const std::string& name) {
        // At most 500 waits of 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && !fs::exists(m_folder / name); ++i) std::this_thread::sleep_for(10ms);
        return fs::exists(m_folder / name);
    }

    fs::path m_folder;
};

TEST_F(ViewerProcessTest, StartsTheViewerWithFileCommandAndOwner) {
    // The arguments go to args.tmp and are then renamed, so WaitForFile cannot see a half-written
    // "args". With exec, sleep takes over the shell's process id, and a signal to that id ends it
    // directly.
    const fs::path viewer = Script("viewer", "echo \"$@\" > \"$(dirname \"$0\")/args.tmp\"; mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"; exec sleep 30");
    ViewerProcess process;
    ASSERT_TRUE(process.Show({viewer, "/games/dialwd.hlp", 11, 0, "10,20,300,200", ""}));
    EXPECT_TRUE(process.IsRunning());
    ASSERT_TRUE(WaitForFile("args"));
    EXPECT_EQ(Read("args"), "--command 11 --data 0 --owner 10,20,300,200 /games/dialwd.hlp\n");
    const int pid = process.Pid();
    process.Quit();
    ASSERT_TRUE(process.WaitForExit(5s));
    EXPECT_FALSE(process.IsRunning());
    EXPECT_TRUE(IsGone(pid)) << "the ended viewer was left a zombie";
}

TEST_F(ViewerProcessTest, AViewerThatEndsByItselfIsReaped) {
    const fs::path viewer = Script("quick", "exit 3");
    ViewerProcess process;
    ASSERT_TRUE(process.Show({viewer, "/x.hlp", 11, 0, "", ""}));
    const int pid = process.Pid();
    ASSERT_TRUE(process.WaitForExit(5s));
    // The script may have ended before Pid() was asked, so 0 is accepted here and leaves no
    // process to look up.
    if (pid != 0) {
        EXPECT_TRUE(IsGone(pid));
    }
    process.Quit();  // nothing left to close: no effect
}

TEST_F(ViewerProcessTest, AMissingViewerCannotStart) {
    ViewerProcess process;
    EXPECT_FALSE(process.Show({m_folder / "absent", "/x.hlp", 11, 0, "", ""}));
    EXPECT_FALSE(process.IsRunning());
    process.Quit();
}

TEST_F(ViewerProcessTest, ShowingTheSameFileAgainSignalsTheRunningViewer) {
    // "ready" is touched only after the trap is set, because an untrapped SIGUSR1 would end the
    // shell. The shell runs a trap once its foreground command returns, hence the short sleeps.
    const fs::path viewer = Script("viewer",
        "d=$(dirname \"$0\"); trap 'echo again >> \"$d/signals\"' USR1; touch \"$d/ready\"; "
        "while :; do sleep 0.05; done");
    ViewerProcess process;
    ASSERT_TRUE(process.Show({viewer, "/a.hlp", 11, 0, "", ""}));
    ASSERT_TRUE(WaitForFile("ready"));
    const int pid = process.Pid();
    ASSERT_TRUE(process.Show({viewer, "/a.hlp", 11, 0, "", ""}));
    EXPECT_EQ(process.Pid(), pid) << "a second viewer was started";
    ASSERT_TRUE(WaitForFile("signals"));
    process.Quit();
    EXPECT_TRUE(process.WaitForExit(5s));
}

TEST_F(ViewerProcessTest, AnotherFileReplacesTheRunningViewer) {
    const fs::path viewer = Script("viewer", "exec sleep 30");
    ViewerProcess process;
    ASSERT_TRUE(process.Show({viewer, "/a.hlp", 11, 0, "", ""}));
    const int first = process.Pid();
    ASSERT_TRUE(process.Show({viewer, "/b.hlp", 11, 0, "", ""}));
    EXPECT_NE(process.Pid(), first);
    // The replaced viewer may take a moment to end and be reaped, so its absence is polled for.
    for (int i = 0; i < 500 && !IsGone(first); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(IsGone(first));
    process.Quit();
    EXPECT_TRUE(process.WaitForExit(5s));
}

TEST(ViewerEnvironmentTest, GivesTheViewerItsOwnAutomationSocket) {
    std::string a = "HOME=/home/me", b = "WINLITE_AUTOMATION=/run/me/game.sock", c = "WINLITE_AUTOMATION=";
    char* environment[] = {a.data(), b.data(), c.data(), nullptr};
    EXPECT_EQ(ViewerEnvironment(environment),
              (std::vector<std::string>{"HOME=/home/me", "WINLITE_AUTOMATION=/run/me/game.sock-help",
                                        "WINLITE_AUTOMATION="}));
}

}  // namespace
}  // namespace winlite::help
