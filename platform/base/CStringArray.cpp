/*
 * Keeps strings in equally sized blocks of raw memory and builds or destroys them in place.
 * Appending takes a further block only when the present ones are full, so stored strings never
 * move. Shrinking destroys the surplus strings first and then drops the blocks no longer needed,
 * since freeing a block runs no string destructors.
 */
#include "base/CStringArray.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kDefaultBlock = 64;

}  // namespace

CStringArray::CStringArray(const CStringArray& other) : m_growBy(other.m_growBy)
{
    for (const auto& item : other)
        Add(item);
}

CStringArray::CStringArray(CStringArray&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_size(other.m_size), m_growBy(other.m_growBy), m_blockShift(other.m_blockShift)
{
    other.m_blocks.clear();
    // Without the zero size, the destructor of other would walk over strings whose blocks have
    // gone.
    other.m_size = 0;
}

CStringArray& CStringArray::operator=(const CStringArray& other)
{
    if (this != &other) {
        // The copy is complete before the old content is released, so a throw while copying leaves
        // this array as it was.
        CStringArray copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CStringArray& CStringArray::operator=(CStringArray&& other) noexcept
{
    if (this != &other) {
        RemoveAll();
        m_blocks = std::move(other.m_blocks);
        m_size = other.m_size;
        m_growBy = other.m_growBy;
        m_blockShift = other.m_blockShift;
        other.m_blocks.clear();
        other.m_size = 0;
    }
    return *this;
}

void CStringArray::AddBlock()
{
    if (m_blocks.empty()) {
        // Blocks are a power of two at least as large as the grow step, so that an index
        // splits into block and place without a division.
        const int block = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(m_growBy > 0 ? m_growBy : kDefaultBlock, 1))));
        // A grow step of 100 gives blocks of 128 and a shift of 7: index 300 is then place 44 of
        // block 2.
        m_blockShift = std::countr_zero(static_cast<unsigned>(block));
    }
    const std::size_t bytes = sizeof(CString) << m_blockShift;
    if (m_blocks.size() == m_blocks.capacity())
        m_blocks.reserve(std::max<std::size_t>(8, m_blocks.size() * 2));  // no throw once the block is taken
    m_blocks.emplace_back(static_cast<CString*>(winlite::detail::AllocateStringBlock(bytes)), BlockDeleter{bytes});
}

void CStringArray::DestroyFrom(int index) noexcept
{
    for (int i = index; i < m_size; ++i)
        Element(i).~CString();
    m_size = std::min(m_size, index);
}

void CStringArray::SetSize(int newSize, int growBy)
{
    if (growBy >= 0)
        m_growBy = growBy;
    newSize = std::max(newSize, 0);
    if (newSize < m_size) {
        DestroyFrom(newSize);
        // Rounds up to whole blocks: with 128 to a block, size 128 keeps one and size 129 keeps
        // two.
        const std::size_t blocksNeeded = newSize == 0 ? 0 : static_cast<std::size_t>(((newSize - 1) >> m_blockShift) + 1);
        m_blocks.resize(blocksNeeded);
        return;
    }
    while (m_size < newSize)
        Add(CString());
}

void CStringArray::SetAtGrow(int index, const CString& item)
{
    if (index >= m_size)
        SetSize(index + 1);
    Element(index) = item;
}

void CStringArray::RemoveAll() noexcept
{
    DestroyFrom(0);
    m_blocks.clear();
}
