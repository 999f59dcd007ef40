// The program driver against the stand-in program: its message box comes late, its dialog
// has a disabled and a hidden button, and a click on the box's OK ends it.

#include "automation/testing/ProgramDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace winlite::automation::testing {
namespace {

using namespace std::chrono_literals;

// Every test gets a fixture of its own and with it a newly started program, so a click that ends
// the program does not reach the next test.
class ProgramDriverTest : public ::testing::Test {
protected:
    void SetUp() override { driver.Start(AUTOMATION_FAKE_PROGRAM); }

    ProgramDriver driver;
};

TEST_F(ProgramDriverTest, WaitsForAWindowThatComesLateAndReadsItsControls)
{
    // The program lists the box only after 300 ms, so this has to outlast answers that do not have
    // it yet.
    const WindowInfo box = driver.WaitForWindow("Demo \"box\"");
    EXPECT_EQ(box, (WindowInfo{7, "messagebox", true, true, true, {100, 80, 300, 120}, "Demo \"box\""}));
    // Counted after the wait, because before it the dialog is the sole window.
    EXPECT_EQ(driver.Windows().size(), 2u);

    const MessageBoxInfo shown = driver.WaitForMessageBox();
    EXPECT_EQ(shown.window.handle, 7u);
    ASSERT_EQ(shown.buttons.size(), 1u);
    EXPECT_EQ(shown.buttons[0].text, "OK");

    EXPECT_EQ(driver.Text(3, 101), "HELLO");
    EXPECT_EQ(driver.Text(3, -1), "line one\nline two");
    EXPECT_FALSE(driver.Control(3, 102).enabled);
    EXPECT_FALSE(driver.Control(3, 103).visible);
}

TEST_F(ProgramDriverTest, AnErrorAnswerThrowsNamingTheRequestAndAskHandsItBack)
{
    driver.WaitForWindow("Winlite Demo");
    try {
        driver.Click(3, 102);
        FAIL() << "a click on a disabled button is an error";
    } catch (const DriverError& error) {
        // The message is the request as sent, a colon and the status line of the answer. Ask,
        // further down, returns such a status without throwing.
        EXPECT_STREQ(error.what(), "click 3 102: error disabled");
    }
    EXPECT_THROW(driver.Controls(9), DriverError);
    EXPECT_THROW(driver.Control(3, 999), DriverError);
    EXPECT_EQ(driver.Ask("click 9 1").status, "error no such window");
    EXPECT_TRUE(driver.Ask("idle").Ok());
}

TEST_F(ProgramDriverTest, TheProgramEndsOnOkWithItsStatusAndOutputAndTakesItsSocketAlong)
{
    driver.WaitForWindow("Demo \"box\"");
    driver.Type(3, "HI \"there\"");
    // The program ends when its newest action is "click 7 1", so the typing has to come before
    // this click.
    driver.Click(7, 1);
    EXPECT_EQ(driver.WaitForExit(), 0);
    EXPECT_EQ(driver.Output(), "closed with OK\n");
    EXPECT_FALSE(std::filesystem::exists(driver.SocketPath()));
    EXPECT_THROW(driver.Windows(), DriverError);
}

TEST(ProgramDriver, AWindowThatNeverComesThrowsOnceTheTimeIsUp)
{
    ProgramDriver driver;
    // Has a shorter limit than the program's life of half a minute, so the wait fails while the
    // program still runs, and a client giving up does not end it.
    AutomationSession impatient(driver.SocketPath(), 300ms);
    driver.Start(AUTOMATION_FAKE_PROGRAM);
    EXPECT_THROW(impatient.WaitForWindow("Nobody"), DriverError);
    EXPECT_TRUE(driver.Running());
}

TEST(ProgramDriver, NobodyServingIsAnErrorAndAProgramThatCannotStartThrows)
{
    // Never started before the session asks, so nothing listens at the socket path and the request
    // has to fail.
    ProgramDriver driver;
    AutomationSession session(driver.SocketPath(), 100ms);
    EXPECT_THROW(session.Idle(), DriverError);
    EXPECT_THROW(driver.Start(driver.Folder() / "no-such-program"), std::runtime_error);
}

}  // namespace
}  // namespace winlite::automation::testing
