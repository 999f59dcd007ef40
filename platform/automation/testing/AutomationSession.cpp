/*
 * Drives a program through its automation socket with blocking calls that throw DriverError on
 * failure. Every request goes through Ask, which connects on first use and keeps the connection
 * for later requests; Require adds that the answer must be ok. The WaitFor functions repeat such
 * requests until a result appears or the time is up, taking errors on the way as a reason to try
 * again.
 */
#include "automation/testing/AutomationSession.h"

#include "automation/Protocol.h"

#include <thread>

namespace winlite::automation::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How often a wait looks again: often enough that a benchmark's first answer comes at once.
constexpr auto kRetryInterval = 200us;

std::string Handle(WindowHandle window)
{
    return std::to_string(window);
}

}  // namespace

// Does not connect, so a session can be made before the program serves its socket.
AutomationSession::AutomationSession(std::string socketPath, std::chrono::milliseconds timeout)
    : m_socketPath(std::move(socketPath)), m_timeout(timeout)
{
}

// Tries to connect before looking at the clock, so even a deadline already past gets one attempt.
// The reference holds until Ask drops the client after a failure.
AutomationClient& AutomationSession::Client(Clock::time_point deadline)
{
    std::string error;
    while (!m_client) {
        if (auto connected = AutomationClient::Connect(m_socketPath, error))
            m_client.emplace(std::move(*connected));
        else if (Clock::now() >= deadline)
            throw DriverError("nobody serves at " + m_socketPath + ": " + error);
        else
            std::this_thread::sleep_for(kRetryInterval);
    }
    return *m_client;
}

// Connecting and answering each get the full timeout, so with 5 s one call can take about 10 s.
AutomationSession::Reply AutomationSession::Ask(const std::string& request)
{
    AutomationClient& client = Client(Clock::now() + m_timeout);
    std::string error;
    auto reply = client.Ask(request, m_timeout, error);
    if (!reply) {
        // A late answer left on this connection could be taken for the answer to the next request,
        // so the next Ask starts on a new one.
        m_client.reset();
        throw DriverError(request + ": " + error);
    }
    return std::move(*reply);
}

// An error status throws too, but unlike a failed exchange it keeps the connection.
std::vector<std::string> AutomationSession::Require(const std::string& request)
{
    Reply reply = Ask(request);
    if (!reply.Ok())
        throw DriverError(request + ": " + reply.status);
    return std::move(reply.lines);
}

// Asks `find` again until it finds something or the time is up. The program may not serve
// yet, or have gone away and come back (a socket of a program started anew).
template <typename Find>
auto AutomationSession::WaitFor(std::string_view what, Find find) -> typename std::invoke_result_t<Find>::value_type
{
    // This deadline only decides whether another attempt starts. Requests inside `find` have their
    // own timeouts, so the whole wait can last longer.
    const auto deadline = Clock::now() + m_timeout;
    std::string lastError;
    while (true) {
        try {
            if (auto found = find())
                return std::move(*found);
        } catch (const DriverError& error) {
            // Kept for the final message even when later attempts run without error but find
            // nothing.
            lastError = std::string(" (") + error.what() + ")";
        }
        if (Clock::now() >= deadline)
            throw DriverError("no " + std::string(what) + " within " + std::to_string(m_timeout.count()) + " ms" +
                              lastError);
        std::this_thread::sleep_for(kRetryInterval);
    }
}

void AutomationSession::Idle()
{
    Require("idle");
}

// One line that does not parse fails the whole call, so callers never get a partial list.
std::vector<WindowInfo> AutomationSession::Windows()
{
    std::vector<WindowInfo> windows;
    for (const std::string& line : Require("windows")) {
        auto window = ParseWindowLine(line);
        if (!window)
            throw DriverError("windows: not a window line: " + line);
        windows.push_back(std::move(*window));
    }
    return windows;
}

// The caption must match exactly; of several equal ones the first listed is taken.
WindowInfo AutomationSession::WaitForWindow(std::string_view caption)
{
    return WaitFor("window " + QuoteText(caption), [&]() -> std::optional<WindowInfo> {
        for (WindowInfo& window : Windows())
            if (window.caption == caption)
                return std::move(window);
        return std::nullopt;
    });
}

WindowInfo AutomationSession::WaitForWindowOfClass(std::string_view className)
{
    return WaitFor("window of class " + std::string(className), [&]() -> std::optional<WindowInfo> {
        for (WindowInfo& window : Windows())
            if (window.className == className)
                return std::move(window);
        return std::nullopt;
    });
}

// Takes the first listed window as the top one and ignores the rest, even if one of them has the
// control.
WindowHandle AutomationSession::WaitForTopWindowWithControl(int id)
{
    return WaitFor("a window with control " + std::to_string(id) + " on top", [&]() -> std::optional<WindowHandle> {
        // One list serves both the search and the result, so the handle returned is the one whose
        // controls were read.
        const std::vector<WindowInfo> windows = Windows();
        if (windows.empty())
            return std::nullopt;
        for (const ControlInfo& control : Controls(windows.front().handle))
            if (control.id == id)
                return windows.front().handle;
        return std::nullopt;
    });
}

std::vector<ControlInfo> AutomationSession::Controls(WindowHandle window)
{
    const std::string request = "controls " + Handle(window);
    std::vector<ControlInfo> controls;
    for (const std::string& line : Require(request)) {
        auto control = ParseControlLine(line);
        if (!control)
            throw DriverError(request + ": not a control line: " + line);
        controls.push_back(std::move(*control));
    }
    return controls;
}

// Does not wait: a missing control throws at once.
ControlInfo AutomationSession::Control(WindowHandle window, int id)
{
    for (ControlInfo& control : Controls(window))
        if (control.id == id)
            return std::move(control);
    throw DriverError("window " + Handle(window) + " has no control " + std::to_string(id));
}

std::string AutomationSession::Text(WindowHandle window, int id)
{
    return Control(window, id).text;
}

// Only the window is waited for; its controls are read once afterwards, and an error there reaches
// the caller. Buttons keep the order in which they are listed, and with several statics the last
// one's text stays.
MessageBoxInfo AutomationSession::WaitForMessageBox()
{
    MessageBoxInfo box;
    box.window = WaitForWindowOfClass("messagebox");
    for (ControlInfo& control : Controls(box.window.handle)) {
        if (control.className == "static")
            box.text = control.text;
        else if (control.className == "button" || control.className == "defbutton")
            box.buttons.push_back(std::move(control));
    }
    return box;
}

void AutomationSession::Click(WindowHandle window, int id)
{
    Require("click " + Handle(window) + " " + std::to_string(id));
}

// The keys go out unquoted, so they must be a single word such as Shift+Tab.
void AutomationSession::Key(WindowHandle window, std::string_view keys)
{
    Require("key " + Handle(window) + " " + std::string(keys));
}

// Quoting keeps the text one word on one line: a space stays inside the quotes, and a newline
// travels as \n instead of ending the request.
void AutomationSession::Type(WindowHandle window, std::string_view text)
{
    Require("type " + Handle(window) + " " + QuoteText(text));
}

void AutomationSession::Shot(WindowHandle window, const std::filesystem::path& path)
{
    Require("shot " + Handle(window) + " " + QuoteText(path.string()));
}

}  // namespace winlite::automation::testing
