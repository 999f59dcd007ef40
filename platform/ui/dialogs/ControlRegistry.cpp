/*
 * Maps lower-cased class names to factories that build control objects; registering a name again
 * replaces the earlier factory.
 */
#include "ui/dialogs/ControlRegistry.h"

#include <map>
#include <string>

namespace winlite {
namespace {

std::string Lower(const char* name)
{
    std::string lower = name ? name : "";
    for (char& ch : lower) {
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    return lower;
}

std::map<std::string, ControlFactory>& Registry()
{
    // Built on first use, because registrations run from static initialisers of other source
    // files, whose order is not fixed.
    static std::map<std::string, ControlFactory> registry;
    return registry;
}

}  // namespace

bool RegisterControlClass(const char* className, ControlFactory factory)
{
    Registry()[Lower(className)] = std::move(factory);
    return true;
}

// Only the object is made here; its window comes later from CreateChild.
std::unique_ptr<CWnd> CreateControl(const char* className, DWORD style)
{
    auto& registry = Registry();
    const auto it = registry.find(Lower(className));
    return it == registry.end() ? nullptr : it->second(style);
}

}  // namespace winlite
