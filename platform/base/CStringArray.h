#pragma once
// CStringArray: the framework's growable array of strings.

#include "base/CString.h"

#include <vector>

class CStringArray {
public:
    CStringArray() = default;

    // Sets the size (new elements are empty) and, when growBy >= 0, the grow step.
    void SetSize(int newSize, int growBy = -1);
    int GetSize() const noexcept { return static_cast<int>(m_items.size()); }
    int GetUpperBound() const noexcept { return GetSize() - 1; }

    const CString& GetAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    void SetAt(int index, const CString& item) { m_items[static_cast<std::size_t>(index)] = item; }
    CString& ElementAt(int index) { return m_items[static_cast<std::size_t>(index)]; }
    const CString& operator[](int index) const { return GetAt(index); }
    CString& operator[](int index) { return ElementAt(index); }

    // Appends and answers the new element's index.
    int Add(const CString& item);
    int Add(CString&& item);
    // Stores at index, growing the array with empty strings first when needed.
    void SetAtGrow(int index, const CString& item);
    void RemoveAll() noexcept { m_items.clear(); }

    auto begin() const noexcept { return m_items.begin(); }
    auto end() const noexcept { return m_items.end(); }

private:
    void MakeRoomForOneMore();

    std::vector<CString> m_items;
    int m_growBy = 0;  // 0: the array picks a step by its size
};
