#include "base/StringTable.h"

#include <algorithm>
#include <vector>

namespace winlite {
namespace {

std::vector<std::span<const StringResource>>& RegisteredTables()
{
    static std::vector<std::span<const StringResource>> tables;  // newest first
    return tables;
}

}  // namespace

void RegisterStringTable(std::span<const StringResource> table)
{
    auto& tables = RegisteredTables();
    std::erase_if(tables, [&](const auto& known) { return known.data() == table.data(); });
    tables.insert(tables.begin(), table);
}

const char* FindString(UINT id)
{
    for (const auto& table : RegisteredTables()) {
        const auto hit = std::find_if(table.begin(), table.end(), [id](const StringResource& s) { return s.id == id; });
        if (hit != table.end())
            return hit->text;
    }
    return nullptr;
}

}  // namespace winlite
