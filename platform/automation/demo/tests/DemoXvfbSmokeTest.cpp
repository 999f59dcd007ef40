// The demo on a real X display of its own (an Xvfb without a window manager): its window
// appears with its caption, takes the focus, and Alt+F4 from the keyboard ends the program.

#include "automation/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::testing::ChildProcess;
using winlite::automation::testing::FinishedProcess;
using winlite::automation::testing::PrivateFolder;
using winlite::automation::testing::ProcessOptions;
using winlite::automation::testing::ReadFile;
using winlite::automation::testing::RunToEnd;

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Asks `probe` again until it gives something or ten seconds have passed.
template <typename Probe>
std::optional<std::string> Poll(Probe probe)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<std::string> found = probe())
            return found;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

class XDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Xvfb picks a free display number itself and writes it to the descriptor given.
        ProcessOptions server;
        server.arguments = {WINLITE_XVFB, "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        server.output = m_folder.Path() / "display";
        server.errors = m_folder.Path() / "xvfb.log";
        m_server.emplace(server);
        const auto number = Poll([&]() -> std::optional<std::string> {
            const std::string written = ReadFile(m_folder.Path() / "display");
            if (written.find('\n') == std::string::npos)
                return std::nullopt;
            return FirstLine(written);
        });
        ASSERT_TRUE(number) << "Xvfb did not start: " << ReadFile(m_folder.Path() / "xvfb.log");
        m_display = "DISPLAY=:" + *number;
    }

    FinishedProcess Xdotool(const std::vector<std::string>& arguments)
    {
        ProcessOptions xdotool;
        xdotool.arguments = {WINLITE_XDOTOOL};
        xdotool.arguments.insert(xdotool.arguments.end(), arguments.begin(), arguments.end());
        xdotool.environment = {m_display};
        return RunToEnd(xdotool, 10s);
    }

    ChildProcess StartDemo()
    {
        // In sanitizer builds, the X11 driver's system libraries keep memory until the end.
        ProcessOptions demo;
        demo.arguments = {WINLITE_DEMO_PATH};
        demo.environment = {m_display, "LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS};
        demo.unset = {"SDL_VIDEODRIVER", "WINLITE_AUTOMATION"};
        demo.errors = m_folder.Path() / "demo.log";
        return ChildProcess(demo);
    }

    std::string DemoErrors() const { return ReadFile(m_folder.Path() / "demo.log"); }

    PrivateFolder m_folder{"winlite-xvfb"};
    std::optional<ChildProcess> m_server;
    std::string m_display;
};

TEST_F(XDisplayTest, TheDemoWindowAppearsTakesTheFocusAndEndsOnAltF4)
{
    ChildProcess demo = StartDemo();
    const auto window = Poll([&]() -> std::optional<std::string> {
        const std::string found = FirstLine(Xdotool({"search", "--name", "^Winlite Demo$"}).output);
        return found.empty() ? std::nullopt : std::optional(found);
    });
    ASSERT_TRUE(window) << "no window \"Winlite Demo\" appeared; the demo says: " << DemoErrors();
    EXPECT_EQ(FirstLine(Xdotool({"getwindowname", *window}).output), "Winlite Demo");

    // No window manager runs, so the window takes the focus directly, once it is mapped.
    const auto focused = Poll([&]() -> std::optional<std::string> {
        Xdotool({"windowfocus", *window});
        const std::string focus = FirstLine(Xdotool({"getwindowfocus"}).output);
        return focus == *window ? std::optional(focus) : std::nullopt;
    });
    ASSERT_TRUE(focused) << "the demo window never had the focus";

    Xdotool({"key", "--clearmodifiers", "alt+F4"});
    EXPECT_EQ(demo.WaitForExit(10s), 0) << "the demo did not end on Alt+F4: " << DemoErrors();
}

}  // namespace
