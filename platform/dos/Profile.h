#pragma once
// Reading values of a private profile file: "[Section]" lines open sections, "Key=Value"
// lines give their values.
//
// Section and key names match without regard to case; white space around names and values is
// trimmed; lines starting with ';' are comments; CR LF and LF both end a line; of two keys of
// the same name the first one counts. Values are bytes as they stand (8-bit text, no
// decoding).

#include "base/Types.h"

#include <optional>
#include <string_view>

// Copies the value of `key` in `section` of the file (a DOS path) into `buffer`, cut to
// size - 1 characters and NUL-terminated, and answers the number of characters copied. A
// missing file, section or key, or an empty value, answers 0 with `defaultValue` (empty when
// null) in the buffer. A null section or key answers 0 with an empty buffer.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName);

namespace winlite::dos {

// The value of `key` in `section` of profile text, by the rules above; nothing when the
// section or key is missing. The view points into `text`.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace winlite::dos
