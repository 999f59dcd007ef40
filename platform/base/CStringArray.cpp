#include "base/CStringArray.h"

#include <algorithm>

void CStringArray::SetSize(int newSize, int growBy)
{
    if (growBy >= 0)
        m_growBy = growBy;
    m_items.resize(static_cast<std::size_t>(std::max(newSize, 0)));
}

void CStringArray::MakeRoomForOneMore()
{
    const std::size_t size = m_items.size();
    if (size < m_items.capacity())
        return;
    // The grow step is the least growth, not the most: growing by a fixed step only would
    // make filling a large array quadratic, so large arrays grow by half their size.
    const std::size_t step = std::max<std::size_t>({static_cast<std::size_t>(m_growBy), size / 2, 4});
    m_items.reserve(size + step);
}

int CStringArray::Add(const CString& item)
{
    const bool ownElement = !m_items.empty() && &item >= m_items.data() && &item < m_items.data() + m_items.size();
    if (ownElement)
        return Add(CString(item));  // growing would move the element away under our feet
    MakeRoomForOneMore();
    m_items.push_back(item);
    return GetUpperBound();
}

int CStringArray::Add(CString&& item)
{
    MakeRoomForOneMore();
    m_items.push_back(std::move(item));
    return GetUpperBound();
}

void CStringArray::SetAtGrow(int index, const CString& item)
{
    if (index >= GetSize())
        SetSize(index + 1);
    ElementAt(index) = item;
}
