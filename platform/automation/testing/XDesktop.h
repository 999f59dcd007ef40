#pragma once
// An X display of a test's own (an Xvfb on a free display number), with or without a window
// manager (openbox), and the X tools that drive it and read it back: xdotool, xprop,
// xwininfo, wmctrl, setxkbmap. Everything it started ends with it. Throws DriverError when the
// server or the window manager does not come up.
//
//   XDesktop desktop(XDesktop::WindowManager::openbox);
//   driver.Start(program, {}, desktop.ProgramEnvironment());
//   const std::string window = desktop.WaitForXWindow("Dialword 2");
//   EXPECT_EQ(desktop.Property(window, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL");

#include "automation/testing/ChildProcess.h"
#include "automation/testing/Poll.h"  // PollUntil, which its users wait with

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace winlite::automation::testing {

// A place on the screen, as the X server has it.
struct XGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const XGeometry&) const = default;
};

class XDesktop {
public:
    enum class WindowManager { none, openbox };

    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH; `serverArguments` more of its options (-dpi 192).
    explicit XDesktop(WindowManager windowManager, const std::string& screen = "1024x768x24",
                      const std::vector<std::string>& serverArguments = {});
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    ~XDesktop();

    // "DISPLAY=:N".
    const std::string& DisplayVariable() const { return m_display; }
    // What a program of the layer needs to show itself here rather than offscreen.
    std::vector<std::string> ProgramEnvironment() const;
    // The whole screen as the user sees it, the window manager's frames included, as a PNG
    // image; false when it cannot be read or written.
    bool SaveScreen(const std::filesystem::path& png) const;

    // Runs an X tool on this display; what it wrote on its standard output.
    FinishedProcess Xdotool(const std::vector<std::string>& arguments) const;
    FinishedProcess Wmctrl(const std::vector<std::string>& arguments) const;
    // Gives the keyboard another layout ("de", "fr", "us"), as the programs see it from their
    // next key on; throws DriverError when the server does not take it.
    void SetKeyboardLayout(const std::string& layout) const;

    // The id of the mapped X window with exactly this name, as soon as there is one (empty
    // after ten seconds); with `except`, another one than that.
    std::string WaitForXWindow(const std::string& name, const std::string& except = {}) const;
    // The value of a window's property as xprop shows it, without the name ("not found."
    // when the window lacks it); "root" asks the root window.
    std::string Property(const std::string& window, const std::string& property) const;
    // The values of a property that lists atoms or windows.
    std::vector<std::string> PropertyValues(const std::string& window, const std::string& property) const;
    XGeometry Geometry(const std::string& window) const;

private:
    FinishedProcess Run(const std::string& tool, const std::vector<std::string>& arguments) const;

    PrivateFolder m_folder{"winlite-xdesktop"};
    std::optional<ChildProcess> m_server;
    std::optional<ChildProcess> m_windowManager;
    std::string m_display;
};

// Two X window ids ("0x400002", "4194306") are the same window.
bool SameXWindow(const std::string& a, const std::string& b);

}  // namespace winlite::automation::testing
