#pragma once
// CStringArray: the framework's growable array of strings.
//
// The array grows in blocks of at least its grow step and never moves a string once stored,
// so filling a large array copies each string once and an element stays where it is (also
// while the array grows).

#include "base/BlockPool.h"
#include "base/CString.h"

#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

class CStringArray {
public:
    CStringArray() = default;
    CStringArray(const CStringArray& other);
    CStringArray(CStringArray&& other) noexcept;
    CStringArray& operator=(const CStringArray& other);
    CStringArray& operator=(CStringArray&& other) noexcept;
    ~CStringArray() { RemoveAll(); }

    // Sets the size (new elements are empty) and, when growBy >= 0, the grow step.
    void SetSize(int newSize, int growBy = -1);
    int GetSize() const noexcept { return m_size; }
    int GetUpperBound() const noexcept { return m_size - 1; }

    const CString& GetAt(int index) const { return Element(index); }
    void SetAt(int index, const CString& item) { Element(index) = item; }
    CString& ElementAt(int index) { return Element(index); }
    const CString& operator[](int index) const { return Element(index); }
    CString& operator[](int index) { return Element(index); }

    // Appends and answers the new element's index.
    int Add(const CString& item)
    {
        new (NextSlot()) CString(item);
        return m_size++;
    }
    int Add(CString&& item)
    {
        new (NextSlot()) CString(std::move(item));
        return m_size++;
    }
    // Appends a string made from these bytes, right in its place.
    int Add(const char* text, int length)
    {
        new (NextSlot()) CString(text, length);
        return m_size++;
    }
    // Stores at index, growing the array with empty strings first when needed.
    void SetAtGrow(int index, const CString& item);
    void RemoveAll() noexcept;

    template <bool IsConst>
    class Iterator {
    public:
        using Array = std::conditional_t<IsConst, const CStringArray, CStringArray>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = CString;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<IsConst, const CString*, CString*>;
        using reference = std::conditional_t<IsConst, const CString&, CString&>;

        Iterator() = default;
        Iterator(Array* array, int index) : m_array(array), m_index(index) {}
        reference operator*() const { return m_array->Element(m_index); }
        pointer operator->() const { return &m_array->Element(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++m_index;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }

    private:
        Array* m_array = nullptr;
        int m_index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    iterator begin() noexcept { return {this, 0}; }
    iterator end() noexcept { return {this, m_size}; }
    const_iterator begin() const noexcept { return {this, 0}; }
    const_iterator end() const noexcept { return {this, m_size}; }

private:
    // Room for a block of strings; the strings in it are made and destroyed by the array.
    struct BlockDeleter {
        std::size_t bytes;
        void operator()(CString* block) const noexcept { winlite::detail::FreeStringBlock(block, bytes); }
    };
    using Block = std::unique_ptr<CString, BlockDeleter>;

    CString& Element(int index) const { return m_blocks[static_cast<std::size_t>(index >> m_blockShift)].get()[index & BlockMask()]; }
    int BlockMask() const noexcept { return (1 << m_blockShift) - 1; }
    int Capacity() const noexcept { return static_cast<int>(m_blocks.size()) << m_blockShift; }
    // The place of element m_size, not yet holding a string.
    void* NextSlot()
    {
        if (m_size == Capacity())
            AddBlock();
        CString* slot = &Element(m_size);
        // Ask for the memory of the next strings early: many arrays filled in turn (the
        // buckets of a word list) would otherwise wait for memory at every cache line.
        __builtin_prefetch(reinterpret_cast<const char*>(slot) + 64, 1);
        return slot;
    }
    void AddBlock();
    void DestroyFrom(int index) noexcept;

    std::vector<Block> m_blocks;
    int m_size = 0;
    int m_growBy = 0;      // 0: a step of the array's own choosing
    int m_blockShift = 0;  // log2 of the block size, fixed by the first block
};
