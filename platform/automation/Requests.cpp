/*
 * Takes a request line through two steps: ParseRequest turns it into a Request or a reason for
 * refusing it, and Execute carries the Request out on the target and gathers an Answer, which
 * StatusLine closes with a status. The grammar table drives the parsing, since its usage texts
 * also fix how many arguments each verb takes. A new kind of request needs a row there and a case
 * in Execute, and one in ReadArguments if it takes more than a window handle.
 */
#include "automation/Requests.h"

#include "automation/Protocol.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace winlite::automation {
namespace {

struct KeyName {
    std::string_view name;
    UINT virtualKey;
};

constexpr std::array kKeyNames{
    KeyName{"Return", VK_RETURN}, KeyName{"Escape", VK_ESCAPE}, KeyName{"Tab", VK_TAB},
    KeyName{"Space", VK_SPACE},   KeyName{"Up", VK_UP},         KeyName{"Down", VK_DOWN},
    KeyName{"Left", VK_LEFT},     KeyName{"Right", VK_RIGHT},   KeyName{"Home", VK_HOME},
    KeyName{"End", VK_END},       KeyName{"Delete", VK_DELETE}, KeyName{"BackSpace", VK_BACK},
};

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A single character is settled first, so "F" is the letter F and not a cut-off function key.
// Letters are raised to upper case because 'A'..'Z' are the key codes: "n" gives 'N'. Longer names
// go through the table and then the function keys.
std::optional<UINT> ParseKeyName(std::string_view name)
{
    if (name.size() == 1) {
        auto c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c))
            return static_cast<UINT>(std::toupper(c));
        if (std::isdigit(c))
            return static_cast<UINT>(c);
        return std::nullopt;
    }
    for (const auto& key : kKeyNames) {
        if (EqualNoCase(name, key.name))
            return key.virtualKey;
    }
    unsigned number = 0;
    // "F4" leaves "4" after the first character and gives VK_F1 + 4 - 1, three codes after F1.
    // "F0" and "F13" fall outside the range and are refused.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3 && ParseDecimal(name.substr(1), number) &&
        number >= 1 && number <= 12)
        return VK_F1 + number - 1;
    return std::nullopt;
}

ParsedRequest Refuse(std::string error) { return ParsedRequest{std::nullopt, std::move(error)}; }

struct Grammar {
    std::string_view verb;
    Request::Kind kind;
    // Shown in the usage error and also counted by ArgumentCount, so an argument's placeholder
    // must not contain a space.
    std::string_view usage;  // the arguments after the verb
};

constexpr std::array kGrammar{
    Grammar{"windows", Request::Kind::Windows, ""},
    Grammar{"controls", Request::Kind::Controls, "HANDLE"},
    Grammar{"click", Request::Kind::Click, "HANDLE ID"},
    Grammar{"key", Request::Kind::Key, "HANDLE KEYS"},
    Grammar{"type", Request::Kind::Type, "HANDLE \"TEXT\""},
    Grammar{"shot", Request::Kind::Shot, "HANDLE PATH"},
    Grammar{"idle", Request::Kind::Idle, ""},
    Grammar{"quit", Request::Kind::Quit, ""},
};

// Counts the spaces between placeholders and adds one: "HANDLE ID" has one space and gives 2. The
// empty usage is handled apart, or it would count as one argument.
std::size_t ArgumentCount(std::string_view usage)
{
    return usage.empty() ? 0 : static_cast<std::size_t>(std::count(usage.begin(), usage.end(), ' ')) + 1;
}

// Fills the request's fields from the words after the verb, whose count is already right.
std::optional<std::string> ReadArguments(Request& request, const std::vector<std::string>& args)
{
    // Each verb that takes arguments has the window handle first, so it is read once for all of
    // them.
    if (!args.empty() && !ParseDecimal(args[0], request.window))
        return "bad window handle \"" + args[0] + "\"";
    switch (request.kind) {
    case Request::Kind::Click:
        if (!ParseDecimal(args[1], request.id))
            return "bad control id \"" + args[1] + "\"";
        break;
    case Request::Kind::Key: {
        auto key = ParseKeyChord(args[1]);
        if (!key)
            return "unknown key \"" + args[1] + "\"";
        request.key = *key;
        break;
    }
    case Request::Kind::Type:
    case Request::Kind::Shot:
        request.text = args[1];
        break;
    default:
        break;
    }
    return std::nullopt;
}

}  // namespace

// Strips one modifier per round until no '+' is left to split at, and reads the rest as the key.
// "Shift+Tab" sets `shift` and leaves "Tab"; "Ctrl++" sets `control`, leaves "+" and is refused,
// as that names no key. Modifiers may come in any order, and a repeated one changes nothing.
std::optional<KeyChord> ParseKeyChord(std::string_view keys)
{
    KeyChord chord;
    while (true) {
        auto plus = keys.find('+');
        // A lone "+" or a trailing one names no key.
        if (plus == std::string_view::npos || plus + 1 == keys.size())
            break;
        auto modifier = keys.substr(0, plus);
        if (EqualNoCase(modifier, "Shift"))
            chord.shift = true;
        else if (EqualNoCase(modifier, "Ctrl"))
            chord.control = true;
        else if (EqualNoCase(modifier, "Alt"))
            chord.alt = true;
        else
            return std::nullopt;
        keys.remove_prefix(plus + 1);
    }
    auto key = ParseKeyName(keys);
    if (!key)
        return std::nullopt;
    chord.virtualKey = *key;
    return chord;
}

ParsedRequest ParseRequest(std::string_view line)
{
    std::string error;
    auto words = SplitWords(line, error);
    if (!words)
        return Refuse(error);
    if (words->empty())
        return Refuse("empty request");
    const std::string& verb = words->front();
    // Verbs must match exactly, in lower case, unlike key names.
    auto grammar = std::find_if(kGrammar.begin(), kGrammar.end(), [&](const Grammar& g) { return g.verb == verb; });
    if (grammar == kGrammar.end())
        return Refuse("unknown request \"" + verb + "\"");
    std::vector<std::string> args(words->begin() + 1, words->end());
    // This check must come before ReadArguments, which indexes the arguments without testing their
    // number. Quoted text counts as one argument, so type 5 "a b" passes while type 5 a b gets the
    // usage error.
    if (args.size() != ArgumentCount(grammar->usage)) {
        std::string usage = "usage: " + std::string(grammar->verb);
        if (!grammar->usage.empty())
            usage += " " + std::string(grammar->usage);
        return Refuse(usage);
    }
    Request request;
    request.kind = grammar->kind;
    if (auto bad = ReadArguments(request, args))
        return Refuse(*bad);
    return ParsedRequest{request, {}};
}

Answer Execute(const Request& request, AutomationTarget& target)
{
    Answer answer;
    // Cuts the "error " prefix off the status line, because StatusLine(answer) puts it back:
    // NoSuchWindow is stored as "no such window". Ok leaves the error empty, which marks success.
    auto fail = [&](ActionResult result) {
        if (result != ActionResult::Ok)
            answer.error = StatusLine(result).substr(kErrorPrefix.size());
    };
    switch (request.kind) {
    case Request::Kind::Windows:
        for (const auto& window : target.Windows())
            answer.lines.push_back(FormatWindowLine(window));
        break;
    case Request::Kind::Controls: {
        auto controls = target.Controls(request.window);
        // An unknown window is an error, while a window without controls answers `ok` with no
        // lines before it.
        if (!controls) {
            fail(ActionResult::NoSuchWindow);
            break;
        }
        for (const auto& control : *controls)
            answer.lines.push_back(FormatControlLine(control));
        break;
    }
    case Request::Kind::Click: fail(target.Click(request.window, request.id)); break;
    case Request::Kind::Key: fail(target.Key(request.window, request.key)); break;
    case Request::Kind::Type: fail(target.Type(request.window, request.text)); break;
    case Request::Kind::Shot: {
        auto result = target.Shot(request.window, request.text);
        // Names the path instead of the bare "failed"; quoting keeps a path with a line break on
        // one line.
        if (result == ActionResult::Failed)
            answer.error = "cannot save " + QuoteText(request.text);
        else
            fail(result);
        break;
    }
    case Request::Kind::Idle:
    case Request::Kind::Quit: break;
    }
    return answer;
}

std::string StatusLine(ActionResult result)
{
    switch (result) {
    case ActionResult::Ok: return std::string(kOkLine);
    case ActionResult::NoSuchWindow: return "error no such window";
    case ActionResult::NoSuchControl: return "error no such control";
    case ActionResult::Disabled: return "error disabled";
    case ActionResult::Hidden: return "error hidden";
    case ActionResult::Failed: return "error failed";
    }
    return "error failed";
}

std::string StatusLine(const Answer& answer)
{
    return answer.error.empty() ? std::string(kOkLine) : std::string(kErrorPrefix) + answer.error;
}

}  // namespace winlite::automation
