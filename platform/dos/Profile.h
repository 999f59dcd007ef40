#pragma once
// Reading values of a private profile file: "[Section]" lines open sections, "Key=Value"
// lines give their values.
//
// Section and key names match without regard to case; white space around names and values is
// trimmed; lines starting with ';' are comments; CR LF and LF both end a line; of two keys of
// the same name the first one counts. Values are bytes as they stand (8-bit text, no
// decoding).

#include "base/Types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Copies the value of `key` in `section` of the file (a DOS path) into `buffer`, cut to
// size - 1 characters and NUL-terminated, and answers the number of characters copied. A
// missing file, section or key, or an empty value, answers 0 with `defaultValue` (empty when
// null) in the buffer. A null section or key answers 0 with an empty buffer. A file's values are
// kept from one read while the kernel tells of no change to it (dos/ChangeWatch.h) and its
// status is as it was, so that reading many values costs one read of the file.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName);

namespace winlite::dos {

// The value of `key` in `section` of profile text, by the rules above; nothing when the
// section or key is missing. The view points into `text`.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The values of profile text by section and key, found as FindProfileValue finds them, at the
// cost of one walk through the text for any number of lookups.
// How many times a profile file was read, for tests that its values are kept.
std::size_t ProfileReadsForTesting();

class ProfileIndex {
public:
    explicit ProfileIndex(std::string text);
    ProfileIndex(const ProfileIndex&) = delete;  // the values point into the text
    ProfileIndex& operator=(const ProfileIndex&) = delete;

    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

private:
    std::string m_text;
    std::unordered_map<std::string, std::string_view> m_values;
};

}  // namespace winlite::dos
