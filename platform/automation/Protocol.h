#pragma once
// The text forms of the automation protocol: quoted texts with C escapes, the words of a
// request line, and the answer lines that describe windows and controls. Shared by the
// server and by its clients (uictl, the program driver of automation/testing).

#include "automation/AutomationTarget.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::automation {

// `text` in double quotes: `"` and `\` escaped, newline and tab as \n and \t, every other
// byte outside printable ASCII as \xHH.
std::string QuoteText(std::string_view text);

// The words of a line, separated by spaces or tabs. A word that starts with a double quote
// runs to the closing quote and is unescaped (\" \\ \n \t \xHH with exactly two hex digits).
// Answers nullopt with the reason in `error` for an unterminated quote or a bad escape.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error);

// `HANDLE CLASS ENABLED VISIBLE ACTIVE X Y W H "CAPTION"`
std::string FormatWindowLine(const WindowInfo& window);
// `ID CLASS ENABLED VISIBLE FOCUSED X Y W H "TEXT"`
std::string FormatControlLine(const ControlInfo& control);
// The reverse of FormatWindowLine and FormatControlLine, for clients; nullopt when the line
// is not of that form.
std::optional<WindowInfo> ParseWindowLine(std::string_view line);
std::optional<ControlInfo> ParseControlLine(std::string_view line);

// A whole word as a decimal number (handles, ids, coordinates): no sign for unsigned types,
// nothing before or after the digits.
template <typename Number>
bool ParseDecimal(std::string_view word, Number& value)
{
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && ec == std::errc() && end == word.data() + word.size();
}

// A status line ends every answer: `ok` or `error TEXT`.
inline constexpr std::string_view kOkLine = "ok";
inline constexpr std::string_view kErrorPrefix = "error ";

}  // namespace winlite::automation
