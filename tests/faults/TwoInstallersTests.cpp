// Two real setup programs that run their group stages at once against one real progman:
// each one's items land in its own group.

#include "FaultEnvironment.h"
#include "SetupFaultFixture.h"
#include "automation/testing/ProgramDriver.h"
#include "dde/testing/PrivateSession.h"
#include "dde/testing/ServiceProcess.h"
#include "progman/MenuEntries.h"
#include "progman/ProgramGroups.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using winlite::automation::WindowHandle;
using winlite::automation::testing::DriverError;
using winlite::automation::testing::ProgramDriver;
using winlite::faults::ReadFile;
using winlite::faults::WriteFile;
using namespace winlite::faults::setup_ids;

constexpr int kItems = 12;

// One installer of a distribution whose group is "NAME Group" with kItems items "NAME 1" ...
// Its first item entry lacks its command line: the message about it holds the installer
// after its group commands and before its item commands.
struct Installer {
    std::string name;
    ProgramDriver driver;
    WindowHandle main = 0;

    std::string Caption() const { return name + " Setup"; }
    std::string Group() const { return name + " Group"; }

    std::string Ini() const
    {
        std::string ini = "[Setup]\r\nCaption=" + Caption() + "\r\nDescription=Installs " + name +
                          ".\r\nDefaultDirectory=" + name + "\r\nRequiredDiskSpace=1\r\n"
                          "[Files]\r\nFiles=1\r\nFile1=RUN.SH\r\n"
                          "[Group]\r\nName=" + Group() + "\r\nPath=" + name + ".GRP\r\n"
                          "[Items]\r\nItems=" + std::to_string(kItems + 1) + "\r\nName1=Held\r\n";
        for (int i = 1; i <= kItems; ++i)
            ini += "CmdLine" + std::to_string(i + 1) + "=RUN.SH\r\nName" + std::to_string(i + 1) + "=" + name + " " +
                   std::to_string(i) + "\r\n";
        return ini;
    }

    void Start(const fs::path& configHome)
    {
        const fs::path dist = driver.Folder() / "dist";
        fs::create_directories(dist);
        fs::copy_file(SETUP_BINARY, dist / "setup");
        WriteFile(dist / "SETUP.INI", Ini());
        WriteFile(dist / "RUN.SH", "#!/bin/sh\n");
        fs::permissions(dist / "RUN.SH", fs::perms(0755));
        driver.Start(dist / "setup", {}, {"HOME=" + driver.Folder().string(), "XDG_CONFIG_HOME=" + configHome.string()});
        main = driver.WaitForWindow(Caption()).handle;
        driver.Idle();
    }

    // Setup, then OK in the directory dialog: C:\NAME.
    void ChooseTheDefaultDirectory()
    {
        driver.Click(main, kSetupButton);
        driver.Click(driver.WaitForTopWindowWithControl(kDriveList), kIdOk);
    }

    // The message box that must come next; answered with OK.
    void Answer(const std::string& text)
    {
        const auto box = driver.WaitForMessageBox();
        EXPECT_EQ(box.text, text) << name;
        driver.Click(box.window.handle, kIdOk);
    }
};

class TwoInstallers : public ::testing::Test {
protected:
    winlite::testing::PrivateSession session;  // made first, so that the programs go first
    std::array<Installer, 2> installers{Installer{"Alpha", {}}, Installer{"Beta", {}}};
};

TEST_F(TwoInstallers, EachOnesItemsLandInItsOwnGroup)
{
    // One drive map for both installers and progman, which reads DOS paths through it.
    const fs::path configHome = session.ConfigHome();
    const fs::path driveC = fs::path(session.Root()) / "c";
    fs::create_directories(driveC);
    WriteFile(configHome / "winlite/drives", "C=" + driveC.string() + "\n");
    winlite::testing::ServiceProcess progman({PROGMAN_PROGRAM});
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));

    for (Installer& installer : installers)
        installer.Start(configHome);
    for (Installer& installer : installers)
        installer.ChooseTheDefaultDirectory();
    // Both have created and shown their groups; then both add their items at once.
    for (Installer& installer : installers)
        installer.Answer(kNoItemCmdLine);
    for (Installer& installer : installers)
        installer.Answer(kInstalled);
    for (Installer& installer : installers) {
        installer.driver.Click(installer.main, kIdOk);
        EXPECT_EQ(installer.driver.WaitForExit(), 0) << installer.name << installer.driver.Errors();
    }
    ASSERT_EQ(progman.Stop(), 0);

    const auto groups = winlite::progman::ParseGroups(ReadFile(session.DataHome() + "/winlite/progman/groups"));
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->groups.size(), 2u);
    for (const Installer& installer : installers) {
        SCOPED_TRACE(installer.name);
        const auto group = std::find_if(groups->groups.begin(), groups->groups.end(),
                                        [&](const auto& each) { return each.name == installer.Group(); });
        ASSERT_NE(group, groups->groups.end());
        std::vector<std::string> expected;
        std::vector<std::string> names;
        for (int i = 1; i <= kItems; ++i)
            expected.push_back(installer.name + " " + std::to_string(i));
        for (const auto& item : group->items)
            names.push_back(item.name);
        EXPECT_EQ(names, expected);
        const std::string menu = ReadFile(session.ConfigHome() + "/menus/applications-merged/" +
                                          winlite::progman::GroupFileStem(installer.Group()) + ".menu");
        for (const auto& item : expected)
            EXPECT_NE(menu.find(winlite::progman::ItemFileStem(installer.Group(), item) + ".desktop"), std::string::npos)
                << item;
    }
    // Neither program runs any more: progman has forgotten their current groups.
    EXPECT_EQ(groups->current.size(), 0u);
}

}  // namespace
