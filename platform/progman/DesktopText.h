#pragma once
// The text rules of desktop entry files: UTF-8 values, string escapes, Exec quoting, file IDs.

#include <string>
#include <string_view>
#include <vector>

namespace winlite::progman {

// 8-bit ANSI text as UTF-8 that an entry can hold: the five codes that stand for no character
// become U+FFFD, and control characters other than tab, newline and carriage return spaces.
std::string EntryTextFromAnsi(std::string_view ansi);

// Whether the bytes are valid UTF-8 without control characters other than tab, newline and
// carriage return: what a desktop entry can hold.
bool IsEntryText(std::string_view text);

// A value of type string as a desktop entry line holds it: backslash, newline, tab and
// carriage return escaped, and a leading space written \s.
std::string EscapeStringValue(std::string_view value);

// The Exec value that runs `program` with `arguments` (before string escaping): arguments with
// reserved characters in double quotes, a literal % doubled. A program whose path holds a %
// is started through env.
std::string ExecValue(std::string_view program, const std::vector<std::string>& arguments);

// A name as part of a file name: small letters, digits and '_' only, at most some fifty
// characters; a name that had to be changed gets a short hash of itself, so that different
// names stay apart. Capitals and small letters are the same name, by the ANSI case rule.
std::string FileIdPart(std::string_view name);

}  // namespace winlite::progman
