#pragma once
// The tables a program registers at start (strings, binary resources, dialog templates),
// searched newest first, so that a table registered later overrides what an earlier one
// holds. Registering a table again only moves it to the front. The tables are the program's
// own constant data: the registry keeps views of them, not copies.

#include <algorithm>
#include <span>
#include <vector>

namespace winlite {

// One registry for each kind of entry, for the program's life.
template <typename Entry>
class TableRegistry {
public:
    static TableRegistry& Instance()
    {
        static TableRegistry registry;
        return registry;
    }

    void Register(std::span<const Entry> table)
    {
        std::erase_if(m_tables, [&](const auto& known) { return known.data() == table.data(); });
        m_tables.insert(m_tables.begin(), table);
    }

    // The first entry that `matches`, newest table first; nullptr when none does.
    template <typename Matches>
    const Entry* Find(Matches matches) const
    {
        for (const auto& table : m_tables) {
            const auto hit = std::find_if(table.begin(), table.end(), matches);
            if (hit != table.end())
                return &*hit;
        }
        return nullptr;
    }

private:
    std::vector<std::span<const Entry>> m_tables;  // newest first
};

}  // namespace winlite
