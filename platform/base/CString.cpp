/*
 * Implements a string that holds its text either within its own bytes or in one heap buffer that
 * it owns; in the heap form those bytes hold the pointer, the length and a flagged capacity.
 * Assign and Reserve change to a larger buffer through AdoptHeap, which frees the old one, so text
 * is copied out before that call. This matters because a source may lie inside the string itself.
 * Lengths are tracked, and positions and counts from callers are mostly clamped rather than
 * refused.
 */
#include "base/CString.h"

#include "base/Ascii.h"
#include "base/StringTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// A null pointer counts as empty text in the constructor, the assignment and the append that use
// this.
int ClampedLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

CString::CString(const char* text)
{
    // Assign asks for the capacity, and AdoptHeap for the heap flag, so the bytes must form a
    // valid empty string first.
    ResetToEmpty();
    Assign(text, ClampedLength(text));
}

CString::CString(std::string_view text)
{
    ResetToEmpty();
    Assign(text.data(), static_cast<int>(text.size()));
}

CString::CString(char ch, int repeat)
{
    ResetToEmpty();
    // A negative count gives an empty string.
    repeat = std::max(repeat, 0);
    Reserve(repeat);
    std::memset(Data(), ch, static_cast<std::size_t>(repeat));
    SetLength(repeat);
}

// The reset does not free anything, so this object must not own a buffer when this is called.
void CString::CopyFromHeap(const CString& other)
{
    ResetToEmpty();
    Assign(other.Data(), other.GetLength());
}

void CString::FreeHeap() noexcept
{
    delete[] HeapText();  // the one buffer this string owns
    // The pointer lives in the bytes that are reset here, so this must follow the delete;
    // afterwards nothing is left to free twice.
    ResetToEmpty();
}

// Takes ownership of text, which must come from new char[] with at least capacity + 1 bytes and
// already hold its characters.
void CString::AdoptHeap(char* text, int length, int capacity) noexcept
{
    if (IsOnHeap())
        FreeHeap();
    const auto heapLength = static_cast<std::uint32_t>(length);
    // The flag shares a word with the capacity and marks the heap form.
    const auto heapCapacity = static_cast<std::uint32_t>(capacity) | kHeapFlag;
    std::memcpy(m_bytes, &text, sizeof text);
    std::memcpy(m_bytes + kLengthOffset, &heapLength, sizeof heapLength);
    std::memcpy(m_bytes + kCapacityOffset, &heapCapacity, sizeof heapCapacity);
    text[length] = '\0';
}

CString& CString::operator=(CString&& other) noexcept
{
    // Without this test a string moved to itself would free its buffer and then keep the dangling
    // pointer.
    if (this == &other)
        return *this;
    if (IsOnHeap())
        FreeHeap();
    // Copying the raw bytes moves either form. The other string is then reset without a delete, so
    // the buffer has one owner.
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    other.ResetToEmpty();
    return *this;
}

CString& CString::operator=(const char* text)
{
    Assign(text, ClampedLength(text));
    return *this;
}

CString& CString::operator=(char ch)
{
    Assign(&ch, 1);
    return *this;
}

void CString::Assign(const char* text, int length)
{
    if (length > Capacity()) {
        // The source may lie inside our own buffer: copy before replacing it.
        char* fresh = new char[static_cast<std::size_t>(length) + 1];
        std::memcpy(fresh, text, static_cast<std::size_t>(length));
        AdoptHeap(fresh, length, length);
        return;
    }
    // The regions may overlap, as when TrimLeft shifts the text down, so this needs memmove. The
    // length test also keeps a null source out of the call.
    if (length > 0)
        std::memmove(Data(), text, static_cast<std::size_t>(length));
    SetLength(length);
}

void CString::Reserve(int capacity)
{
    const int current = Capacity();
    if (capacity <= current)
        return;
    // Growing by at least half keeps repeated appends cheap: from a capacity of 100, a request for
    // 101 gives 150, and one for 400 gives 400.
    const int grown = std::max(capacity, current + current / 2);
    const int length = GetLength();
    char* fresh = new char[static_cast<std::size_t>(grown) + 1];
    std::memcpy(fresh, Data(), static_cast<std::size_t>(length));
    AdoptHeap(fresh, length, grown);
}

int CString::Compare(const char* other) const noexcept { return std::strcmp(Data(), other ? other : ""); }

int CString::CompareNoCase(const char* other) const noexcept
{
    const char* a = Data();
    const char* b = other ? other : "";
    // Bytes are compared as unsigned, so those from 0x80 up sort after ASCII. The shorter of two
    // texts with a common start meets its zero first and sorts lower.
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(winlite::AsciiLower(*a));
        const auto cb = static_cast<unsigned char>(winlite::AsciiLower(*b));
        if (ca != cb || ca == 0)
            return ca < cb ? -1 : (ca > cb ? 1 : 0);
    }
}

void CString::AppendGrowing(const char* text, int length)
{
    // Keep a copy in case the text is part of this string.
    const CString source(text, length);
    const int oldLength = GetLength();
    Reserve(oldLength + length);
    // Reserve may have freed the buffer that text pointed into, so the characters come from the
    // copy.
    std::memcpy(Data() + oldLength, source.Data(), static_cast<std::size_t>(length));
    SetLength(oldLength + length);
}

CString& CString::operator+=(const CString& other)
{
    Append(other.Data(), other.GetLength());
    return *this;
}

CString& CString::operator+=(const char* text)
{
    Append(text, ClampedLength(text));
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

void CString::FormatV(const char* format, std::va_list args)
{
    // An argument list can be walked only once, so the measuring pass uses a copy and leaves args
    // for the real one.
    std::va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0) {
        Empty();
        return;
    }
    // Format into fresh storage: an argument may point into this string.
    CString result;
    result.Reserve(needed);
    // The measured length leaves out the terminator: 1234 under "%d" measures 4 and writes 5
    // bytes, which Reserve has room for.
    std::vsnprintf(result.Data(), static_cast<std::size_t>(needed) + 1, format, args);
    result.SetLength(needed);
    *this = std::move(result);
}

void CString::Format(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::Format(UINT formatId, ...)
{
    const char* format = winlite::FindString(formatId);
    std::va_list args;
    va_start(args, formatId);
    // An unknown id formats as empty text, so the string ends up empty.
    FormatV(format ? format : "", args);
    va_end(args);
}

BOOL CString::LoadString(UINT id)
{
    const char* text = winlite::FindString(id);
    // When the id is unknown, the string keeps its old text.
    if (!text)
        return FALSE;
    *this = text;
    return TRUE;
}

void CString::TrimLeft()
{
    const char* data = Data();
    const int length = GetLength();
    int skip = 0;
    while (skip < length && winlite::IsTrimmedSpace(data[skip]))
        ++skip;
    // The source is this string's own buffer; the shorter text fits the capacity, so Assign shifts
    // it in place.
    if (skip > 0)
        Assign(data + skip, length - skip);
}

void CString::TrimRight()
{
    const char* data = Data();
    const int oldLength = GetLength();
    int length = oldLength;
    while (length > 0 && winlite::IsTrimmedSpace(data[length - 1]))
        --length;
    if (length != oldLength)
        SetLength(length);
}

void CString::MakeUpper()
{
    char* data = Data();
    const int length = GetLength();
    for (int i = 0; i < length; ++i)
        data[i] = winlite::AsciiUpper(data[i]);
}

void CString::MakeLower()
{
    char* data = Data();
    const int length = GetLength();
    for (int i = 0; i < length; ++i)
        data[i] = winlite::AsciiLower(data[i]);
}

CString CString::Left(int count) const { return CString(Data(), std::clamp(count, 0, GetLength())); }

CString CString::Right(int count) const
{
    const int length = GetLength();
    count = std::clamp(count, 0, length);
    // For "abcde" and a count of 2 the copy starts at 5 - 2 = 3 and gives "de".
    return CString(Data() + length - count, count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    const int length = GetLength();
    // The start is clamped first, so the remaining length cannot be negative. Mid(3, 10) of
    // "hello" becomes start 3, count 2, and gives "lo".
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    return CString(Data() + first, count);
}

int CString::Find(char ch, int start) const noexcept
{
    const int length = GetLength();
    if (start < 0 || start >= length)
        return -1;
    const void* hit = std::memchr(Data() + start, ch, static_cast<std::size_t>(length - start));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - Data()) : -1;
}

int CString::Find(const char* sub, int start) const noexcept
{
    // Unlike the search for a character, a start equal to the length is allowed; an empty sub is
    // found there.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const auto at = View().find(sub, static_cast<std::size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const noexcept
{
    const auto at = View().rfind(ch);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void CString::ReleaseBuffer(int newLength)
{
    const int capacity = Capacity();
    // A negative length means the text ends at its first zero byte; the search stops at the
    // capacity in case there is none.
    if (newLength < 0)
        newLength = static_cast<int>(::strnlen(Data(), static_cast<std::size_t>(capacity)));
    SetLength(std::min(newLength, capacity));
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    // The character becomes a one-character string, to which b is appended.
    CString result(a);
    result += b;
    return result;
}
