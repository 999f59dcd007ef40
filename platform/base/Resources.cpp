/*
 * Finds embedded binary resources by name through the shared registry of tables. The span it
 * answers points into the registered table's own data, so nothing is copied and the caller frees
 * nothing.
 */
#include "base/Resources.h"

#include "base/Ascii.h"
#include "base/TableRegistry.h"

namespace winlite {

void RegisterResources(std::span<const BinaryResource> table)
{
    TableRegistry<BinaryResource>::Instance().Register(table);
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view name)
{
    const BinaryResource* found = TableRegistry<BinaryResource>::Instance().Find(
        [name](const BinaryResource& resource) { return EqualIgnoringCase(resource.name, name); });
    if (!found)
        return std::nullopt;
    return std::span<const unsigned char>(found->data, found->size);
}

}  // namespace winlite
