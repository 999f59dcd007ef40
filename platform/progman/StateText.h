#pragma once
// The line format of progman's own files (its state file and its record of commands): one
// record a line, fields separated by tabs, with backslash, tab, newline, carriage return and
// the zero byte escaped inside a field.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::progman {

// Appends the fields as one line.
void AppendLine(std::string& out, std::initializer_list<std::string_view> fields);
// The fields of one line (without its newline); nothing when an escape is malformed.
std::optional<std::vector<std::string>> SplitFields(std::string_view line);

// A whole decimal number, or nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);

}  // namespace winlite::progman
