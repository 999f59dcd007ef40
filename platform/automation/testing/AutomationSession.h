#pragma once
// One test's conversation with a program over its automation socket: the requests of the
// protocol as calls, and their answers parsed. A request that the program answers with an
// error, a program that cannot be reached and a wait that runs out all throw DriverError,
// whose text names the request, so a test fails loudly and says where. Ask() is the one
// call that hands back an error answer instead, for tests of the errors themselves.

#include "automation/AutomationClient.h"
#include "automation/AutomationTarget.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace winlite::automation::testing {

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A message box as the protocol shows it: its window, its text and its buttons.
struct MessageBoxInfo {
    WindowInfo window;
    std::string text;
    std::vector<ControlInfo> buttons;  // in template order
};

class AutomationSession {
public:
    using Reply = AutomationClient::Reply;

    // Connects on the first request, trying again while the program has not yet made its
    // socket. `timeout` bounds every wait: for the socket, an answer, a window.
    explicit AutomationSession(std::string socketPath, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    const std::string& SocketPath() const { return m_socketPath; }

    // One request line as it stands; its answer, an error answer included.
    Reply Ask(const std::string& request);

    // Answers once the program's queue is empty and it waits for input.
    void Idle();
    // Every top-level window, topmost first.
    std::vector<WindowInfo> Windows();
    // The first window with this caption (or of this class), as soon as there is one.
    WindowInfo WaitForWindow(std::string_view caption);
    WindowInfo WaitForWindowOfClass(std::string_view className);
    // The topmost window, as soon as it has a control with this id (a dialog that has just
    // opened over another).
    WindowHandle WaitForTopWindowWithControl(int id);
    // The window's controls in template order; one control by its id; the text it shows.
    std::vector<ControlInfo> Controls(WindowHandle window);
    ControlInfo Control(WindowHandle window, int id);
    std::string Text(WindowHandle window, int id);
    // The topmost message box, as soon as one is open.
    MessageBoxInfo WaitForMessageBox();

    // Input, fed the way the display would feed it; each returns before the program has
    // handled it (follow with Idle() to wait for that).
    void Click(WindowHandle window, int id);
    void Key(WindowHandle window, std::string_view keys);  // "Return", "Alt+F4", "Shift+Tab"
    void Type(WindowHandle window, std::string_view text);
    // Saves the window's client area, painted afresh, as a PNG file.
    void Shot(WindowHandle window, const std::filesystem::path& path);

private:
    AutomationClient& Client(std::chrono::steady_clock::time_point deadline);
    std::vector<std::string> Require(const std::string& request);
    template <typename Find>
    auto WaitFor(std::string_view what, Find find) -> typename std::invoke_result_t<Find>::value_type;

    std::string m_socketPath;
    std::chrono::milliseconds m_timeout;
    std::optional<AutomationClient> m_client;
};

}  // namespace winlite::automation::testing
