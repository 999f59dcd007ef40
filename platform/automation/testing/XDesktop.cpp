/*
 * Runs an Xvfb server, and openbox if asked, as child processes, and acts on that display by
 * running X command-line tools, each to its end. The constructor waits for the server to write its
 * display number and builds m_display from it, the DISPLAY setting that Run() and
 * ProgramEnvironment() pass on. The queries read the text these tools print, so they depend on its
 * wording. If a start fails, the constructor throws and the processes already held are stopped
 * with their members.
 */
#include "automation/testing/XDesktop.h"

#include "automation/testing/AutomationSession.h"

#include <sstream>

namespace winlite::automation::testing {
namespace {

using namespace std::chrono_literals;

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

std::string Trim(std::string text)
{
    const auto first = text.find_first_not_of(" \t\n");
    const auto last = text.find_last_not_of(" \t\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

bool SameXWindow(const std::string& a, const std::string& b)
{
    try {
        // Base 0 takes decimal and hexadecimal alike, so "31" and "0x1f" are the same window,
        // whichever tool printed them. An empty id equals nothing, not even another empty one, and
        // text without a number counts as different.
        return !a.empty() && !b.empty() && std::stoul(a, nullptr, 0) == std::stoul(b, nullptr, 0);
    } catch (const std::exception&) {
        return false;
    }
}

XDesktop::XDesktop(WindowManager windowManager, const std::string& screen, const std::vector<std::string>& serverArguments)
{
    // Xvfb picks a free display number itself and writes it to the descriptor given. It keeps
    // its state when its last client leaves (by default it starts afresh then, with the
    // default keyboard layout and an empty root window, between two runs of an X tool).
    ProcessOptions server;
    server.arguments = {WINLITE_XVFB, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    server.arguments.insert(server.arguments.end(), serverArguments.begin(), serverArguments.end());
    server.output = m_folder.Path() / "display";
    server.errors = m_folder.Path() / "xvfb.log";
    m_server.emplace(server);
    // The line break shows that the number is complete; without it, the "1" of "12" could be taken
    // for the display.
    if (!PollUntil([&] { return ReadFile(m_folder.Path() / "display").find('\n') != std::string::npos; }))
        throw DriverError("Xvfb did not start: " + ReadFile(m_folder.Path() / "xvfb.log"));
    m_display = "DISPLAY=:" + FirstLine(ReadFile(m_folder.Path() / "display"));
    if (windowManager == WindowManager::none)
        return;
    ProcessOptions openbox;
    openbox.arguments = {WINLITE_OPENBOX, "--sm-disable"};
    // A test's private session may name data folders without openbox's themes.
    openbox.environment = {m_display, "XDG_DATA_DIRS=/usr/local/share:/usr/share"};
    openbox.errors = m_folder.Path() / "openbox.log";
    m_windowManager.emplace(openbox);
    // A window manager sets this root property once it has taken over the display; until then
    // xprop prints no window id. Property() already needs m_display here, so it must be set
    // before.
    if (!PollUntil([&] { return Property("root", "_NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; }))
        throw DriverError("openbox did not start: " + ReadFile(m_folder.Path() / "openbox.log"));
}

// The window manager goes first, then the server, whose display number is then free again.
XDesktop::~XDesktop()
{
    m_windowManager.reset();
    m_server.reset();
}

std::vector<std::string> XDesktop::ProgramEnvironment() const
{
    // An empty driver name lets SDL take the display's own.
    return {m_display, "SDL_VIDEODRIVER="};
}

// A tool that fails or is stopped after 10 s does not throw: its status tells, and callers that
// read only the output get what it wrote until then.
FinishedProcess XDesktop::Run(const std::string& tool, const std::vector<std::string>& arguments) const
{
    ProcessOptions options;
    options.arguments = {tool};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = {m_display};
    return RunToEnd(options, 10s);
}

FinishedProcess XDesktop::Xdotool(const std::vector<std::string>& arguments) const
{
    return Run(WINLITE_XDOTOOL, arguments);
}

FinishedProcess XDesktop::Wmctrl(const std::vector<std::string>& arguments) const
{
    return Run(WINLITE_WMCTRL, arguments);
}

void XDesktop::SetKeyboardLayout(const std::string& layout) const
{
    const FinishedProcess set = Run(WINLITE_SETXKBMAP, {"-layout", layout});
    const std::string query = Run(WINLITE_SETXKBMAP, {"-query"}).output;
    // The layout is read back as well, since the exit status alone does not show what the server
    // holds. The line break in the search keeps "us" from matching "us,de".
    if (set.status != 0 || query.find("layout:     " + layout + "\n") == std::string::npos)
        throw DriverError("the keyboard layout " + layout + " was not taken: " + set.output + query);
}

std::string XDesktop::WaitForXWindow(const std::string& name, const std::string& except) const
{
    std::string found;
    PollUntil([&] {
        // The name becomes part of a regular expression, so special characters in it act as such.
        // The anchors keep out windows whose longer names merely contain it.
        std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).output);
        for (std::string id; std::getline(ids, id);) {
            // An empty `except` matches no id, so then the first window found is taken.
            if (!SameXWindow(id, except)) {
                found = id;
                return true;
            }
        }
        return false;
    });
    // This is empty when no window came in time; nothing is thrown, so callers must check.
    return found;
}

std::string XDesktop::Property(const std::string& window, const std::string& property) const
{
    const std::vector<std::string> where =
        window == "root" ? std::vector<std::string>{"-root"} : std::vector<std::string>{"-id", window};
    std::vector<std::string> arguments = where;
    arguments.push_back(property);
    const std::string line = Trim(Run(WINLITE_XPROP, arguments).output);
    // "NAME(TYPE) = VALUE", "NAME(TYPE): VALUE" or "NAME:  not found."
    const auto equals = line.find(" = ");
    // The equals sign is tried first, so a colon inside the value does not cut it: NAME(STRING) =
    // "a: b" gives "a: b" with its quotes. A property that is not set gives "not found.", and a
    // tool that printed nothing gives an empty string.
    if (equals != std::string::npos)
        return Trim(line.substr(equals + 3));
    const auto colon = line.find(':');
    return colon == std::string::npos ? line : Trim(line.substr(colon + 1));
}

std::vector<std::string> XDesktop::PropertyValues(const std::string& window, const std::string& property) const
{
    std::vector<std::string> values;
    std::istringstream list(Property(window, property));
    // "a, b" becomes "a" and "b". The split knows nothing of quotes, so a comma inside a quoted
    // string divides it too, and an unset property comes back as the one value "not found.".
    for (std::string value; std::getline(list, value, ',');) {
        value = Trim(value);
        if (!value.empty())
            values.push_back(value);
    }
    return values;
}

XGeometry XDesktop::Geometry(const std::string& window) const
{
    XGeometry geometry;
    std::istringstream lines(Run(WINLITE_XWININFO, {"-id", window}).output);
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        // This reads the line of the current round: "Width: 640" gives 640, as stoi skips the
        // blanks after the colon.
        const auto value = [&] { return std::stoi(line.substr(line.find(':') + 1)); };
        if (line.starts_with("Absolute upper-left X:"))
            geometry.x = value();
        else if (line.starts_with("Absolute upper-left Y:"))
            geometry.y = value();
        else if (line.starts_with("Width:"))
            geometry.width = value();
        else if (line.starts_with("Height:"))
            geometry.height = value();
    }
    // Fields whose lines did not appear keep the values XGeometry starts with, for instance when
    // the tool printed nothing for the window.
    return geometry;
}

}  // namespace winlite::automation::testing
