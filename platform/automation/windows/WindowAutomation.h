#pragma once
// The windows of a program as the automation server sees them, and the server that starts
// with the program when WINLITE_AUTOMATION names a socket. Linking
// winlite_window_automation makes a program drivable; it installs itself with the layer.

#include "ui/windows/Wnd.h"
#include "automation/AutomationTarget.h"

namespace winlite {

class WindowAutomation : public automation::AutomationTarget {
public:
    std::vector<automation::WindowInfo> Windows() const override;
    std::optional<std::vector<automation::ControlInfo>> Controls(automation::WindowHandle window) const override;
    automation::ActionResult Click(automation::WindowHandle window, int id) override;
    automation::ActionResult Key(automation::WindowHandle window, const automation::KeyChord& key) override;
    automation::ActionResult Type(automation::WindowHandle window, std::string_view text) override;
    automation::ActionResult Shot(automation::WindowHandle window, const std::string& path) override;
    bool IsIdle() const override;

    static CWnd* FindWindow(automation::WindowHandle handle);
};

// Starts the server when WINLITE_AUTOMATION is set; every loop serves it, and its requests
// wake a sleeping loop, until the program ends, when the socket is removed.
void StartAutomationFromEnvironment();
void StopAutomation();

}  // namespace winlite
