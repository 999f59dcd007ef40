#pragma once
// The items of a list box and of a drop-down list: texts with a value each, in the order they
// were added or sorted without regard to case, and the one selected.

#include "base/CString.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace winlite {

class ItemList {
public:
    // Adds at the end, or among the others by text when `sorted`; answers the new index. The
    // selection stays on its item.
    int Add(const char* text, bool sorted);
    void Clear();

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    // `index` must be an index.
    const CString& Text(int index) const { return m_items[static_cast<std::size_t>(index)].text; }
    std::uintptr_t Data(int index) const { return m_items[static_cast<std::size_t>(index)].data; }
    void SetData(int index, std::uintptr_t data) { m_items[static_cast<std::size_t>(index)].data = data; }
    // Every text, for painting.
    std::vector<std::string_view> Texts() const;

    // -1 when nothing is selected.
    int Selected() const { return m_selected; }
    // Selects an index, or nothing with -1; answers false (and changes nothing) for others.
    bool Select(int index);

    // The first item after `startAfter`, wrapping round, whose text equals `text` or starts
    // with `prefix`, in any case; -1 when none does.
    int FindExact(int startAfter, const char* text) const;
    int FindPrefix(int startAfter, const char* prefix) const;

private:
    struct Item {
        CString text;
        std::uintptr_t data = 0;
    };
    template <typename Match>
    int FindAfter(int startAfter, Match match) const;

    std::vector<Item> m_items;
    int m_selected = -1;
};

// The first row to show so that row `index` is in view, moving as little as possible from
// `top`, with `visible` rows of `count` shown.
int TopToShow(int top, int index, int visible, int count);

}  // namespace winlite
