// The real setup program's group stage when progman fails it: killed in the middle of the
// stage, hung, and started a second time while one serves. The installer says what the
// stage says for each, keeps painting while it waits, and loses nothing of what progman had.

#include "SetupFaultFixture.h"
#include "automation/testing/Poll.h"
#include "dde/testing/ServiceProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <algorithm>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using winlite::automation::testing::ChildProcess;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::ProcessOptions;
using winlite::faults::ReadFile;
using winlite::faults::SetupFault;
using winlite::faults::WriteFile;
using winlite::testing::ListeningPid;
using winlite::testing::ServiceProcess;
using winlite::testing::SomebodyListensAt;
using namespace winlite::faults::setup_ids;

// One program to install, a group, and two items of which the first lacks its command line:
// its message is the pause in the middle of the stage, after the group commands and before
// the second item's.
const std::string kIni = std::string("[Setup]\r\nCaption=") + kCaption +
                         "\r\nDescription=Installs a program.\r\nDefaultDirectory=GAMES\\WORD\r\nRequiredDiskSpace=1\r\n"
                         "[Files]\r\nFiles=1\r\nFile1=RUN.SH\r\n"
                         "[Group]\r\nName=Fault Games\r\nPath=FAULT.GRP\r\n"
                         "[Items]\r\nItems=2\r\nName1=First\r\nCmdLine2=RUN.SH\r\nName2=Second\r\n";

class ProgmanFault : public SetupFault {
protected:
    void SetUp() override
    {
        WriteFile(Dist() / "RUN.SH", "#!/bin/sh\n");
        fs::permissions(Dist() / "RUN.SH", fs::perms(0755));
    }

    std::string ServiceSocket() const { return session.ServiceFolder() + "/PROGMAN"; }
    // progman as the test starts it, with the installer's drive map.
    std::vector<std::string> ProgmanEnvironment() const { return {"XDG_CONFIG_HOME=" + ConfigHome().string()}; }

    // The menu entries of items, and whether progman's state holds a name.
    int ItemEntries() const
    {
        int count = 0;
        const fs::path folder = session.DataHome() + "/applications";
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                count += entry.path().extension() == ".desktop" ? 1 : 0;
        return count;
    }
    std::string State() const { return ReadFile(session.DataHome() + "/winlite/progman/groups"); }

    void StopProgmanStartedOnDemand()
    {
        if (const int pid = ListeningPid(ServiceSocket()); pid > 0)
            winlite::testing::TerminateProcess(pid);
    }
};

TEST_F(ProgmanFault, KilledInTheMiddleOfTheStageItIsStartedAgainAndKeepsWhatItHad)
{
    session.AddActivationFile("PROGMAN", PROGMAN_PROGRAM);
    StartSetup(kIni, false);
    const auto main = WaitForMain(kCaption);

    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoItemCmdLine, [&] {
        const int pid = ListeningPid(ServiceSocket());
        ASSERT_GT(pid, 0) << "progman was started for the group commands";
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(PollUntil([&] { return !SomebodyListensAt(ServiceSocket()); }, 5s));
    });
    ExpectBox(kInstalled);
    ExpectRunEnded(main);
    ExpectExit(main);

    // What progman leaves when it ends holds both.
    StopProgmanStartedOnDemand();
    EXPECT_NE(State().find("Fault Games"), std::string::npos) << "the group that the killed progman made";
    EXPECT_NE(State().find("Second"), std::string::npos) << "the item that the new progman added";
    EXPECT_EQ(ItemEntries(), 1);
    EXPECT_FALSE(fs::exists(session.DataHome() + "/winlite/progman/groups.damaged"));
}

// A hung progman: a server that takes every execute and never answers (a stopped progman
// would leave the connection in the kernel's queue; the installer sees the same silence).
TEST_F(ProgmanFault, AHungProgmanFailsTheStageAfterTheTimeLimitWhileTheInstallerKeepsPainting)
{
    const fs::path record = Folder() / "received.txt";
    ServiceProcess hung({DDE_RECORDING_SERVER, "PROGMAN", record.string(), "--silent", "1", "--silent", "2"});
    ASSERT_TRUE(hung.WaitUntilServing("PROGMAN"));
    StartSetup(kIni, false);
    const auto main = WaitForMain(kCaption);
    // The main dialog as it shows during the stage, with the focus on Setup.
    driver.Key(main, "Tab");
    driver.Key(main, "Tab");
    driver.Idle();
    const fs::path before = Folder() / "before.png";
    driver.Shot(main, before);

    ChooseTheDefaultDirectory(main);
    // Once the group command has arrived, the installer waits for its answer.
    const auto received = [&](int executes) {
        return PollUntil([&] {
            const std::string text = ReadFile(record);
            return std::count(text.begin(), text.end(), '\n') >= executes;
        }, 10s);
    };
    ASSERT_TRUE(received(1));
    const auto started = Clock::now();
    // It paints while it waits: the main dialog, painted afresh, looks as it did.
    const fs::path waiting = Folder() / "waiting.png";
    driver.Shot(main, waiting);
    EXPECT_EQ(ReadFile(waiting), ReadFile(before)) << "the installer paints its main dialog while it waits";

    winlite::automation::testing::AutomationSession patient(driver.SocketPath(), 30s);
    const auto box = patient.WaitForMessageBox();
    const auto waited = Clock::now() - started;
    EXPECT_EQ(box.text, kNoGroupCreated);
    EXPECT_GE(waited, 9s) << "the group command had its whole time";
    EXPECT_LT(waited, 25s);
    ClickAndWaitGone(box.window.handle, kIdOk);

    // The show command waits its time too, then the stage ends without another message: the
    // main dialog takes input again (clicks meanwhile are thrown away).
    ASSERT_TRUE(received(2));
    const auto answered = Clock::now();
    std::optional<winlite::automation::testing::MessageBoxInfo> description;
    while (!description && Clock::now() - answered < 25s) {
        driver.Click(main, kDescriptionButton);
        description = winlite::automation::testing::Poll(
            [&]() -> std::optional<winlite::automation::testing::MessageBoxInfo> {
                for (const auto& window : driver.Windows())
                    if (window.className == "messagebox")
                        return driver.WaitForMessageBox();
                return std::nullopt;
            },
            500ms);
    }
    ASSERT_TRUE(description) << "the main dialog took no input after the stage";
    EXPECT_EQ(description->text, "Installs a program.");
    EXPECT_GE(Clock::now() - answered, 9s);
    ClickAndWaitGone(description->window.handle, kIdOk);
    EXPECT_EQ(ItemEntries(), 0);
    ExpectExit(main);
}

TEST_F(ProgmanFault, ASecondProgmanSaysSoAndEndsWhileTheFirstServesTheRun)
{
    ServiceProcess progman({PROGMAN_PROGRAM}, std::nullopt, ProgmanEnvironment());
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
    StartSetup(kIni, false);
    const auto main = WaitForMain(kCaption);

    ChooseTheDefaultDirectory(main);
    ExpectBox(kNoItemCmdLine, [&] {
        ProcessOptions second;
        second.arguments = {PROGMAN_PROGRAM};
        second.environment = ProgmanEnvironment();
        second.errors = Folder() / "second-progman.txt";
        ChildProcess process(second);
        EXPECT_EQ(process.WaitForExit(10s), 1);
        EXPECT_NE(ReadFile(second.errors).find("another progman is already running"), std::string::npos)
            << ReadFile(second.errors);
    });
    ExpectBox(kInstalled);
    ExpectRunEnded(main);
    ExpectExit(main);

    EXPECT_EQ(ListeningPid(ServiceSocket()), progman.Pid()) << "the first keeps the service";
    EXPECT_EQ(ItemEntries(), 1);
    EXPECT_EQ(progman.Stop(), 0);
}

}  // namespace
