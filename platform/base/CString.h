#pragma once
// CString: the framework's 8-bit text string.
//
// The object is 24 bytes. Text of up to kInlineCapacity (23) bytes lives inside it, so the
// words of a word list never touch the heap and a million of them take 24 MB. Lengths are
// ints, as the framework's callers expect.

#include "base/Types.h"

#include <bit>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class CString {
public:
    static constexpr int kInlineCapacity = 23;

    CString() noexcept { ResetToEmpty(); }
    CString(const char* text);  // NOLINT: implicit, as in the framework
    CString(const char* text, int length)
    {
        ResetToEmpty();
        if (text && length > 0 && length <= kInlineCapacity) {
            std::memcpy(m_bytes, text, static_cast<std::size_t>(length));  // the NUL is there already
            m_bytes[kTagByte] = static_cast<unsigned char>(kInlineCapacity - length);
        } else if (text && length > 0) {
            Assign(text, length);
        }
    }
    CString(std::string_view text);
    explicit CString(char ch, int repeat = 1);
    CString(const CString& other)
    {
        if (other.IsOnHeap())
            CopyFromHeap(other);
        else
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    }
    CString(CString&& other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.ResetToEmpty();
    }
    ~CString()
    {
        if (IsOnHeap())
            FreeHeap();
    }

    CString& operator=(const CString& other)
    {
        if (!IsOnHeap() && !other.IsOnHeap())
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        else if (this != &other)
            Assign(other.Data(), other.GetLength());
        return *this;
    }
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    int GetLength() const noexcept { return IsOnHeap() ? static_cast<int>(HeapLength()) : kInlineCapacity - m_bytes[kTagByte]; }
    BOOL IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept { SetLength(0); }
    // Keeps the first newLength bytes (no change when the string is not longer).
    void Truncate(int newLength) noexcept
    {
        if (newLength >= 0 && newLength < GetLength())
            SetLength(newLength);
    }

    char GetAt(int index) const { return Data()[index]; }
    void SetAt(int index, char ch) { Data()[index] = ch; }
    char operator[](int index) const { return Data()[index]; }

    operator const char*() const noexcept { return Data(); }  // NOLINT: implicit, as in the framework
    const char* GetString() const noexcept { return Data(); }
    std::string_view View() const noexcept { return {Data(), static_cast<std::size_t>(GetLength())}; }

    // Replaces the content; reuses the current storage when it is large enough.
    void Assign(const char* text, int length);

    int Compare(const char* other) const noexcept;
    // Compares with capitals and small letters A-Z taken as equal.
    int CompareNoCase(const char* other) const noexcept;

    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    void Append(const char* text, int length)
    {
        if (length <= 0)
            return;
        const int oldLength = GetLength();
        if (oldLength + length > Capacity()) {
            AppendGrowing(text, length);
            return;
        }
        std::memmove(Data() + oldLength, text, static_cast<std::size_t>(length));
        SetLength(oldLength + length);
    }

    // printf-style; the second form takes its format from the string table.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Format(UINT formatId, ...);
    void FormatV(const char* format, std::va_list args);
    // Replaces the content with string `id` of the program's string table; FALSE if absent.
    BOOL LoadString(UINT id);

    // White space here is codes 9 to 13 and 32.
    void TrimLeft();
    void TrimRight();
    void MakeUpper();  // a-z only
    void MakeLower();  // A-Z only

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    int Find(char ch, int start = 0) const noexcept;
    int Find(const char* sub, int start = 0) const noexcept;
    int ReverseFind(char ch) const noexcept;

    // Room for at least minLength bytes plus a terminator; ReleaseBuffer(-1) takes the length
    // up to the first NUL.
    char* GetBuffer(int minLength)
    {
        if (minLength > Capacity())
            Reserve(minLength);
        return Data();
    }
    void ReleaseBuffer(int newLength = -1);

    friend bool operator==(const CString& a, const CString& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const CString& a, const char* b) noexcept { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) noexcept { return a.View() < b.View(); }
    friend bool operator<(const CString& a, const char* b) noexcept { return a.Compare(b) < 0; }
    friend bool operator<(const char* a, const CString& b) noexcept { return b.Compare(a) > 0; }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

private:
    // Layout of m_bytes. Inline text: the text and its NUL in bytes 0 to 22, and in byte 23
    // (the tag) 23 minus the length, so that a text of 23 bytes ends in the tag's 0. Text on
    // the heap: the pointer to it, its length (32 bits), and in the last four bytes its capacity
    // with the top bit set, whose top byte is the tag on a little-endian machine.
    static_assert(std::endian::native == std::endian::little, "the tag byte is the capacity's top byte");
    static constexpr int kTagByte = 23;
    static constexpr std::uint32_t kHeapFlag = 0x80000000u;
    static constexpr std::size_t kLengthOffset = sizeof(char*);
    static constexpr std::size_t kCapacityOffset = kTagByte + 1 - sizeof(std::uint32_t);  // ends in the tag

    bool IsOnHeap() const noexcept { return (m_bytes[kTagByte] & 0x80) != 0; }
    char* HeapText() const noexcept
    {
        char* text;
        std::memcpy(&text, m_bytes, sizeof text);
        return text;
    }
    std::uint32_t HeapLength() const noexcept
    {
        std::uint32_t length;
        std::memcpy(&length, m_bytes + kLengthOffset, sizeof length);
        return length;
    }
    int Capacity() const noexcept
    {
        if (!IsOnHeap())
            return kInlineCapacity;
        std::uint32_t capacity;
        std::memcpy(&capacity, m_bytes + kCapacityOffset, sizeof capacity);
        return static_cast<int>(capacity & ~kHeapFlag);
    }
    char* Data() noexcept { return IsOnHeap() ? HeapText() : reinterpret_cast<char*>(m_bytes); }
    const char* Data() const noexcept { return IsOnHeap() ? HeapText() : reinterpret_cast<const char*>(m_bytes); }
    void SetLength(int length) noexcept
    {
        if (IsOnHeap()) {
            const auto heapLength = static_cast<std::uint32_t>(length);
            std::memcpy(m_bytes + kLengthOffset, &heapLength, sizeof heapLength);
            HeapText()[length] = '\0';
        } else {
            m_bytes[length] = 0;
            m_bytes[kTagByte] = static_cast<unsigned char>(kInlineCapacity - length);
        }
    }
    void ResetToEmpty() noexcept
    {
        std::memset(m_bytes, 0, sizeof m_bytes);  // every byte stays defined, also past the text
        m_bytes[kTagByte] = kInlineCapacity;
    }

    // Makes room for capacity bytes and a NUL, keeping the text.
    void Reserve(int capacity);
    void CopyFromHeap(const CString& other);
    void AppendGrowing(const char* text, int length);
    void FreeHeap() noexcept;
    // Takes ownership of text (of capacity bytes plus a NUL), freeing the old heap text.
    void AdoptHeap(char* text, int length, int capacity) noexcept;

    alignas(8) unsigned char m_bytes[24];
};
