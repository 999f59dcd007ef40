#pragma once
// The program's string table: texts by numeric id, as resource files of the framework hold them.

#include "base/Types.h"

#include <span>

struct StringResource {
    UINT id;
    const char* text;
};

namespace winlite {

// A program registers its table once at start. Tables registered later are searched first;
// registering the same table again only moves it to the front.
void RegisterStringTable(std::span<const StringResource> table);

// The text of string `id`, or nullptr when no registered table holds it.
const char* FindString(UINT id);

}  // namespace winlite
