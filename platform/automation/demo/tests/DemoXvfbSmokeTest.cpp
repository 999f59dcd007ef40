// The demo on a real X display of its own (an Xvfb without a window manager): its window
// appears with its caption, takes the focus, and Alt+F4 from the keyboard ends the program.

#include "automation/testing/ChildProcess.h"
#include "automation/testing/XDesktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using winlite::automation::testing::ChildProcess;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::PrivateFolder;
using winlite::automation::testing::ProcessOptions;
using winlite::automation::testing::ReadFile;
using winlite::automation::testing::SameXWindow;
using winlite::automation::testing::XDesktop;

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

TEST(XDisplayTest, TheDemoWindowAppearsTakesTheFocusAndEndsOnAltF4)
{
    const XDesktop desktop(XDesktop::WindowManager::none);
    const PrivateFolder folder("winlite-xvfb");
    // Started as a user starts it: without automation. In sanitizer builds, the X11 driver's
    // system libraries keep memory until the end.
    ProcessOptions options;
    options.arguments = {WINLITE_DEMO_PATH};
    options.environment = desktop.ProgramEnvironment();
    options.environment.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
    options.unset = {"WINLITE_AUTOMATION"};
    options.errors = folder.Path() / "demo.log";
    ChildProcess demo(options);
    const auto errors = [&] { return ReadFile(folder.Path() / "demo.log"); };

    const std::string window = desktop.WaitForXWindow("Winlite Demo");
    ASSERT_FALSE(window.empty()) << "no window \"Winlite Demo\" appeared; the demo says: " << errors();
    EXPECT_EQ(FirstLine(desktop.Xdotool({"getwindowname", window}).output), "Winlite Demo");

    // No window manager runs, so the window takes the focus directly, once it is mapped.
    ASSERT_TRUE(PollUntil([&] {
        desktop.Xdotool({"windowfocus", window});
        return SameXWindow(FirstLine(desktop.Xdotool({"getwindowfocus"}).output), window);
    })) << "the demo window never had the focus";

    desktop.Xdotool({"key", "--clearmodifiers", "alt+F4"});
    EXPECT_EQ(demo.WaitForExit(10s), 0) << "the demo did not end on Alt+F4: " << errors();
}

}  // namespace
