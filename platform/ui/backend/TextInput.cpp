/*
 * Hands typed text to the base library's converter and returns its result.
 */
#include "ui/backend/TextInput.h"

#include "base/Ansi.h"

namespace winlite {

std::string Windows1252FromUtf8(std::string_view utf8)
{
    return PrintableAnsiFromUtf8(utf8);
}

}  // namespace winlite
