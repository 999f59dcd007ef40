// A distribution that mkdist makes with no option, installed by the real setup program with
// the real progman serving it in a private desktop session, as a user runs it: Setup, OK in the
// directory dialog, and the one message "Program successfully installed.".

#include "automation/testing/ChildProcess.h"
#include "automation/testing/ProgramDriver.h"
#include "dde/testing/PrivateSession.h"
#include "dde/testing/ServiceProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using winlite::automation::testing::ProcessOptions;
using winlite::automation::testing::ProgramDriver;
using winlite::automation::testing::ReadFile;
using winlite::automation::WindowHandle;

constexpr int kSetupButton = 1000;
constexpr int kDirectoryEntry = 1001;
constexpr int kDriveList = 1005;
constexpr int kIdOk = 1;

void WriteFile(const fs::path& path, const std::string& bytes, fs::perms permissions = fs::perms(0644))
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, permissions);
}

class DefaultDistribution : public testing::Test {
protected:
    void TearDown() override
    {
        // progman was started on demand by the installer and outlives it.
        if (const int pid = winlite::testing::ListeningPid(session.ServiceFolder() + "/PROGMAN"); pid > 0)
            winlite::testing::TerminateProcess(pid);
    }

    winlite::testing::PrivateSession session;  // made first, so that the program goes first
    ProgramDriver driver;
};

TEST_F(DefaultDistribution, InstallsWithOnlyTheSuccessMessage)
{
    session.AddActivationFile("PROGMAN", PROGMAN_PROGRAM);
    const fs::path folder = driver.Folder();
    WriteFile(folder / "in/hello", "#!/bin/sh\necho hello\n", fs::perms(0755));
    WriteFile(folder / "in/hello.txt", "Says hello.\n");
    WriteFile(fs::path(session.ConfigHome()) / "winlite/drives", "C=" + (folder / "c").string() + "\n");
    fs::create_directories(folder / "c");

    ProcessOptions mkdist;
    mkdist.arguments = {MKDIST_PROGRAM, (folder / "dist").string(), (folder / "in/hello").string(), (folder / "in/hello.txt").string()};
    mkdist.errors = folder / "mkdist-errors.txt";
    ASSERT_EQ(winlite::automation::testing::RunToEnd(mkdist, std::chrono::seconds(60)).status, 0) << ReadFile(mkdist.errors);
    EXPECT_EQ(ReadFile(mkdist.errors), "");

    driver.Start(folder / "dist/setup", {}, {"HOME=" + folder.string()});
    const auto main = driver.WaitForWindow("hello");
    driver.Click(main.handle, kSetupButton);
    const WindowHandle directory = driver.WaitForTopWindowWithControl(kDriveList);
    EXPECT_EQ(driver.Text(directory, kDirectoryEntry), "HELLO");
    driver.Click(directory, kIdOk);

    const auto box = driver.WaitForMessageBox();
    EXPECT_EQ(box.text, "Program successfully installed.");
    EXPECT_EQ(box.window.caption, "hello");
    driver.Click(box.window.handle, kIdOk);
    driver.Idle();
    const auto windows = driver.Windows();
    ASSERT_EQ(windows.size(), 1u) << "a window more: " << windows.front().caption;
    EXPECT_EQ(windows.front().handle, main.handle);

    // The installer writes DOS names, in capitals.
    EXPECT_EQ(ReadFile(folder / "c/HELLO/HELLO"), "#!/bin/sh\necho hello\n");
    EXPECT_EQ(ReadFile(folder / "c/HELLO/HELLO.TXT"), "Says hello.\n");
    EXPECT_NE(fs::status(folder / "c/HELLO/HELLO").permissions() & fs::perms::owner_exec, fs::perms::none);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(session.DataHome() + "/applications"))
        entries += entry.path().extension() == ".desktop" ? 1 : 0;
    EXPECT_EQ(entries, 1) << "one menu entry, for the one executable input";

    driver.Click(main.handle, kIdOk);
    EXPECT_EQ(driver.WaitForExit(), 0) << driver.Errors();
}

}  // namespace
