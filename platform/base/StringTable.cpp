/*
 * Looks up texts by numeric id in the registered tables. The pointer it answers is the table's
 * own, to be read but not freed.
 */
#include "base/StringTable.h"

#include "base/TableRegistry.h"

namespace winlite {

using StringRegistry = TableRegistry<StringResource>;

void RegisterStringTable(std::span<const StringResource> table)
{
    StringRegistry::Instance().Register(table);
}

const char* FindString(UINT id)
{
    const StringResource* found = StringRegistry::Instance().Find([id](const StringResource& s) { return s.id == id; });
    return found ? found->text : nullptr;
}

}  // namespace winlite
