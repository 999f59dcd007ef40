#pragma once
// CString: the framework's 8-bit text string.
//
// Text of up to kInlineCapacity bytes lives inside the object, so the words of a word list
// never touch the heap. Lengths are ints, as the framework's callers expect.

#include "base/Types.h"

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string_view>

class CString {
public:
    static constexpr int kInlineCapacity = 23;

    CString() noexcept;
    CString(const char* text);  // NOLINT: implicit, as in the framework
    CString(const char* text, int length);
    CString(std::string_view text);
    explicit CString(char ch, int repeat = 1);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    int GetLength() const noexcept { return m_length; }
    BOOL IsEmpty() const noexcept { return m_length == 0; }
    void Empty() noexcept;
    // Keeps the first newLength bytes (no change when the string is not longer).
    void Truncate(int newLength) noexcept;

    char GetAt(int index) const { return Data()[index]; }
    void SetAt(int index, char ch) { Data()[index] = ch; }
    char operator[](int index) const { return Data()[index]; }

    operator const char*() const noexcept { return Data(); }  // NOLINT: implicit, as in the framework
    const char* GetString() const noexcept { return Data(); }
    std::string_view View() const noexcept { return {Data(), static_cast<std::size_t>(m_length)}; }

    // Replaces the content; reuses the current storage when it is large enough.
    void Assign(const char* text, int length);

    int Compare(const char* other) const noexcept;
    // Compares with capitals and small letters A-Z taken as equal.
    int CompareNoCase(const char* other) const noexcept;

    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    void Append(const char* text, int length);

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
    char* GetBuffer(int minLength);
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
    char* Data() noexcept { return m_heap ? m_heap.get() : m_inline; }
    const char* Data() const noexcept { return m_heap ? m_heap.get() : m_inline; }
    void Reserve(int capacity, bool keepContent);
    void SetLength(int length) noexcept;

    std::unique_ptr<char[]> m_heap;
    int m_length = 0;
    int m_capacity = kInlineCapacity;
    char m_inline[kInlineCapacity + 1] = {};
};
