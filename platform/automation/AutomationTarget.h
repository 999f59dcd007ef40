#pragma once
// What the automation server asks of the windowing layer. The layer implements this
// interface over its windows; the server turns protocol lines into these calls and their
// answers back into lines. Nothing here knows about sockets or text escapes.
//
// The server only calls the target from AutomationServer::Poll(), which the message loops
// call between two messages. Actions (Click, Key, Type) feed input into the program's queue
// the way the display does and return before any handler runs, so a request never runs in
// the middle of a handler and its answer comes back at once.

#include "base/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::automation {

// A window handle as the protocol shows it: a decimal number that stays the same for the
// window's life (and is not reused while the program runs).
using WindowHandle = std::uint64_t;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// A top-level window. `className` is "dialog" or "messagebox".
struct WindowInfo {
    WindowHandle handle = 0;
    std::string className;
    bool enabled = false;
    bool visible = false;
    bool active = false;
    ScreenRect rect;  // on the screen: the window's own pixels (the display draws any frame)
    std::string caption;

    bool operator==(const WindowInfo&) const = default;
};

// A child control. `className` is one of "static", "groupbox", "icon", "button",
// "defbutton", "ownerbutton", "edit", "combobox". A message box lists its text as a
// "static" and its buttons with the ids IDOK, IDCANCEL, IDYES and IDNO.
struct ControlInfo {
    int id = -1;  // -1 for a control without an id
    std::string className;
    bool enabled = false;
    bool visible = false;
    bool focused = false;
    ScreenRect rect;  // within its window's client area
    std::string text;

    bool operator==(const ControlInfo&) const = default;
};

// One key with its modifiers, as a key press arrives: `virtualKey` is a VK_ code of
// base/Types.h ('A'..'Z' and '0'..'9' for letters and digits).
struct KeyChord {
    UINT virtualKey = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool operator==(const KeyChord&) const = default;
};

enum class ActionResult {
    Ok,
    NoSuchWindow,
    NoSuchControl,
    Disabled,  // the control is disabled: nothing was done
    Hidden,    // the control is hidden: nothing was done
    Failed,    // e.g. a screenshot that could not be written
};

class AutomationTarget {
public:
    virtual ~AutomationTarget() = default;

    // Every top-level window, visible or hidden, topmost first.
    virtual std::vector<WindowInfo> Windows() const = 0;
    // The window's child controls in template order; nullopt when there is no such window.
    virtual std::optional<std::vector<ControlInfo>> Controls(WindowHandle window) const = 0;

    // A mouse press and release in the middle of control `id`.
    virtual ActionResult Click(WindowHandle window, int id) = 0;
    // One key press and release to the window (as the keyboard would give it when the
    // window is active).
    virtual ActionResult Key(WindowHandle window, const KeyChord& key) = 0;
    // Each character as a key press to the focused control of the window.
    virtual ActionResult Type(WindowHandle window, std::string_view text) = 0;
    // Saves the window's client area as a PNG file at `path`.
    virtual ActionResult Shot(WindowHandle window, const std::string& path) = 0;

    // True when the program's queue is empty (including input fed through this interface)
    // and its loop is about to wait for input, in the main loop or in a modal one.
    virtual bool IsIdle() const = 0;
};

}  // namespace winlite::automation
