#pragma once
// The requests of the automation protocol: a line parsed into a Request, key names into
// KeyChords, and a request carried out on the target into its answer.

#include "automation/AutomationTarget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::automation {

struct Request {
    enum class Kind { Windows, Controls, Click, Key, Type, Shot, Idle, Quit };
    Kind kind = Kind::Windows;
    WindowHandle window = 0;  // Controls, Click, Key, Type, Shot
    int id = -1;              // Click
    KeyChord key;             // Key
    std::string text;         // Type: the text; Shot: the path
};

struct ParsedRequest {
    std::optional<Request> request;
    std::string error;  // why the line is not a request, when `request` is empty
};

ParsedRequest ParseRequest(std::string_view line);

// `Return`, `Shift+Tab`, `Alt+F4`, `Alt+N`, `7` ...: modifiers Shift, Ctrl and Alt joined
// by '+' before one key name, a letter or a digit. Names compare without case.
std::optional<KeyChord> ParseKeyChord(std::string_view keys);

struct Answer {
    std::vector<std::string> lines;
    std::string error;  // empty: the answer ends with `ok`
};

// Carries out every request but Idle and Quit, which the server handles itself.
Answer Execute(const Request& request, AutomationTarget& target);

// The status line of an action's result ("ok", "error no such window", ...).
std::string StatusLine(ActionResult result);
std::string StatusLine(const Answer& answer);

}  // namespace winlite::automation
