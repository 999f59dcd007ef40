/*
 * Keeps list items in a vector with the index of the selected one, which insertion and clearing
 * adjust so that it still points at its item or is -1. Both searches share one wrapping scan that
 * takes the comparison as a parameter. The scroll arithmetic holds no state and works on the
 * numbers passed in.
 */
#include "ui/controls/ItemList.h"

#include <algorithm>
#include <cstring>

namespace winlite {

int ItemList::Add(const char* text, bool sorted)
{
    Item item{CString(text ? text : ""), 0};
    auto at = m_items.end();
    // The first item greater than the new one marks the place, so equal texts keep the order they
    // were added in.
    if (sorted)
        at = std::find_if(m_items.begin(), m_items.end(),
                          [&](const Item& existing) { return existing.text.CompareNoCase(item.text) > 0; });
    const int index = static_cast<int>(at - m_items.begin());
    m_items.insert(at, std::move(item));
    if (m_selected >= index)
        ++m_selected;
    return index;
}

void ItemList::Clear()
{
    m_items.clear();
    m_selected = -1;
}

std::vector<std::string_view> ItemList::Texts() const
{
    std::vector<std::string_view> texts;
    texts.reserve(m_items.size());
    for (const Item& item : m_items)
        texts.push_back(item.text.View());
    return texts;
}

bool ItemList::Select(int index)
{
    if (index != -1 && !IsIndex(index))
        return false;
    m_selected = index;
    return true;
}

template <typename Match>
int ItemList::FindAfter(int startAfter, Match match) const
{
    const int count = Count();
    for (int step = 1; step <= count; ++step) {
        // Adding count before the second % keeps a negative start in range: with 3 items, -1
        // begins at 0 and 2 wraps to 0. An empty list does not reach this division.
        const int index = ((startAfter + step) % count + count) % count;
        if (match(Text(index)))
            return index;
    }
    return -1;
}

int ItemList::FindExact(int startAfter, const char* text) const
{
    return FindAfter(startAfter, [text](const CString& item) { return item.CompareNoCase(text ? text : "") == 0; });
}

int ItemList::FindPrefix(int startAfter, const char* prefix) const
{
    const int length = prefix ? static_cast<int>(std::strlen(prefix)) : 0;
    return FindAfter(startAfter, [&](const CString& item) {
        return item.GetLength() >= length && item.Left(length).CompareNoCase(prefix) == 0;
    });
}

int TopToShow(int top, int index, int visible, int count)
{
    const int last = std::max(0, count - visible);
    if (index < 0)
        return std::clamp(top, 0, last);
    // For row 7 with 5 visible of 10 and top 0, the inner clamp to 3..7 gives 3, which the outer
    // limit of 5 leaves alone.
    return std::clamp(std::clamp(top, index - visible + 1, index), 0, last);
}

}  // namespace winlite
