// The demo's drop-down list on a real X display under a window manager (Xvfb and openbox),
// which puts a frame around the dialog and may move it: the open list lands right below its
// field, also after a move, and closes when another program takes the keyboard.

#include "DemoResources.h"
#include "automation/testing/ProgramDriver.h"
#include "automation/testing/XDesktop.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using winlite::automation::ScreenRect;
using winlite::automation::WindowHandle;
using winlite::automation::WindowInfo;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::ProgramDriver;
using winlite::automation::testing::SameXWindow;
using winlite::automation::testing::XDesktop;
using winlite::automation::testing::XGeometry;

class DropDownOnDesktop : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the demo says: " << demo.Errors() << "\nthe other demo says: " << other.Errors();
    }

    void StartDemo(ProgramDriver& program)
    {
        std::vector<std::string> environment = desktop.ProgramEnvironment();
        // In sanitizer builds, the X11 driver's system libraries keep memory until the end.
        environment.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
        program.Start(WINLITE_DEMO_PATH, {}, environment);
    }

    // The demo's open list, as automation lists it.
    std::optional<WindowInfo> OpenList()
    {
        for (const WindowInfo& window : demo.Windows()) {
            if (window.className == "dropdown")
                return window;
        }
        return std::nullopt;
    }

    // The X window at a point of the screen, where the pointer is moved to find it.
    std::string XWindowAt(int x, int y) const
    {
        std::istringstream lines(
            desktop.Xdotool({"mousemove", std::to_string(x), std::to_string(y), "getmouselocation", "--shell"}).output);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("WINDOW="))
                return line.substr(7);
        }
        return {};
    }

    // Opens the colour list with the mouse and answers where the X server shows it, beside
    // where its field is: right below the field's place in the dialog's client area.
    void ExpectTheListBelowTheField(const std::string& dialogWindow)
    {
        demo.Click(main, IDC_COLOUR);
        demo.Idle();
        const std::optional<WindowInfo> list = OpenList();
        ASSERT_TRUE(list) << "the list did not open";
        const std::string listWindow = XWindowAt(list->rect.x + list->rect.width / 2, list->rect.y + list->rect.height / 2);
        ASSERT_FALSE(SameXWindow(listWindow, dialogWindow)) << "the dialog lies where the list should be";
        const XGeometry client = desktop.Geometry(dialogWindow);
        const ScreenRect field = demo.Control(main, IDC_COLOUR).rect;
        const XGeometry shown = desktop.Geometry(listWindow);
        EXPECT_EQ(shown.x, client.x + field.x);
        EXPECT_EQ(shown.y, client.y + field.y + field.height);
        EXPECT_EQ(shown.width, field.width);
        EXPECT_EQ((ScreenRect{shown.x, shown.y, shown.width, shown.height}), list->rect)
            << "the program's idea of the list is not where it shows";
    }

    XDesktop desktop{XDesktop::WindowManager::openbox};
    ProgramDriver demo;
    ProgramDriver other;  // another program that takes the keyboard
    WindowHandle main = 0;
};

TEST_F(DropDownOnDesktop, TheOpenListLandsBelowItsFieldAlsoAfterTheWindowManagerMovedTheDialog)
{
    StartDemo(demo);
    main = demo.WaitForWindow("Winlite Demo").handle;
    const std::string window = desktop.WaitForXWindow("Winlite Demo");
    ASSERT_FALSE(window.empty());
    demo.Idle();
    ExpectTheListBelowTheField(window);
    demo.Key(main, "Escape");
    demo.Idle();

    // Moved by the window manager, the dialog's new place is where the program finds it.
    const XGeometry before = desktop.Geometry(window);
    desktop.Wmctrl({"-r", "Winlite Demo", "-e", "0,60,40,-1,-1"});
    const auto recorded = [&] {
        const XGeometry client = desktop.Geometry(window);
        const ScreenRect rect = demo.WaitForWindow("Winlite Demo").rect;
        return client != before && rect.x == client.x && rect.y == client.y;
    };
    ASSERT_TRUE(PollUntil(recorded)) << "the move was not followed";
    ExpectTheListBelowTheField(window);
    demo.Key(main, "Escape");
    demo.Key(main, "Escape");  // ends the demo
    EXPECT_TRUE(demo.WaitForExit()) << demo.Errors();
}

TEST_F(DropDownOnDesktop, TheOpenListClosesWhenAnotherProgramTakesTheKeyboard)
{
    StartDemo(demo);
    main = demo.WaitForWindow("Winlite Demo").handle;
    const std::string window = desktop.WaitForXWindow("Winlite Demo");
    ASSERT_FALSE(window.empty());
    demo.Click(main, IDC_COLOUR);
    demo.Idle();
    ASSERT_TRUE(OpenList());

    StartDemo(other);
    other.WaitForWindow("Winlite Demo");
    const std::string otherWindow = desktop.WaitForXWindow("Winlite Demo", window);
    ASSERT_FALSE(otherWindow.empty());
    desktop.Xdotool({"windowactivate", otherWindow});
    EXPECT_TRUE(PollUntil([&] { return !OpenList(); })) << "the list stays open over the other program";
    EXPECT_EQ(demo.Text(main, IDC_COLOUR), "Blue");

    other.Key(other.WaitForWindow("Winlite Demo").handle, "Escape");
    EXPECT_TRUE(other.WaitForExit()) << other.Errors();
    demo.Key(main, "Escape");
    EXPECT_TRUE(demo.WaitForExit()) << demo.Errors();
}

}  // namespace
