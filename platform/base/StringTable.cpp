#include "base/StringTable.h"

#include "base/TableRegistry.h"

namespace winlite {
namespace {

TableRegistry<StringResource>& Strings()
{
    static TableRegistry<StringResource> registry;
    return registry;
}

}  // namespace

void RegisterStringTable(std::span<const StringResource> table)
{
    Strings().Register(table);
}

const char* FindString(UINT id)
{
    const StringResource* found = Strings().Find([id](const StringResource& s) { return s.id == id; });
    return found ? found->text : nullptr;
}

}  // namespace winlite
