#pragma once
// The name that a compressed file has once expanded.

#include <string>
#include <string_view>

namespace winlite::lz {

// The expanded name of a compressed file called `name` (a path, whose last part is looked at)
// whose header recorded `recorded` as the missing character: a final '_' is replaced by that
// character, in small letters when the last part's letters are all small and in capitals when
// they are all capitals, or simply dropped when 0 was recorded. A name that does not end in
// '_' is its own expanded name.
std::string ExpandedFileName(std::string_view name, char recorded);

}  // namespace winlite::lz
