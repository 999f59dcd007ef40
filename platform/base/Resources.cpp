#include "base/Resources.h"

#include "base/Ascii.h"

#include <algorithm>
#include <vector>

namespace winlite {
namespace {

std::vector<std::span<const BinaryResource>>& RegisteredTables()
{
    static std::vector<std::span<const BinaryResource>> tables;  // newest first
    return tables;
}

}  // namespace

void RegisterResources(std::span<const BinaryResource> table)
{
    auto& tables = RegisteredTables();
    std::erase_if(tables, [&](const auto& known) { return known.data() == table.data(); });
    tables.insert(tables.begin(), table);
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view name)
{
    for (const auto& table : RegisteredTables()) {
        for (const auto& resource : table) {
            if (EqualIgnoringCase(resource.name, name))
                return std::span<const unsigned char>(resource.data, resource.size);
        }
    }
    return std::nullopt;
}

}  // namespace winlite
