#include "base/CString.h"

#include "base/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool IsTrimmedSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

char ToUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
char ToLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

int ClampedLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

CString::CString() noexcept = default;

CString::CString(const char* text) { Assign(text, ClampedLength(text)); }

CString::CString(const char* text, int length) { Assign(text, text ? std::max(length, 0) : 0); }

CString::CString(std::string_view text) { Assign(text.data(), static_cast<int>(text.size())); }

CString::CString(char ch, int repeat)
{
    repeat = std::max(repeat, 0);
    Reserve(repeat, false);
    std::memset(Data(), ch, static_cast<std::size_t>(repeat));
    SetLength(repeat);
}

CString::CString(const CString& other) { Assign(other.Data(), other.m_length); }

CString::CString(CString&& other) noexcept
    : m_heap(std::move(other.m_heap)), m_length(other.m_length), m_capacity(other.m_capacity)
{
    if (!m_heap)
        std::memcpy(m_inline, other.m_inline, static_cast<std::size_t>(m_length) + 1);
    other.m_capacity = kInlineCapacity;
    other.m_length = 0;
    other.m_inline[0] = '\0';
}

CString::~CString() = default;

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        Assign(other.Data(), other.m_length);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this == &other)
        return *this;
    m_heap = std::move(other.m_heap);
    m_length = other.m_length;
    m_capacity = other.m_capacity;
    if (!m_heap)
        std::memcpy(m_inline, other.m_inline, static_cast<std::size_t>(m_length) + 1);
    other.m_capacity = kInlineCapacity;
    other.m_length = 0;
    other.m_inline[0] = '\0';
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

void CString::Empty() noexcept { SetLength(0); }

void CString::Truncate(int newLength) noexcept
{
    if (newLength >= 0 && newLength < m_length)
        SetLength(newLength);
}

void CString::Assign(const char* text, int length)
{
    if (length > m_capacity) {
        // The source may lie inside our own buffer: copy before replacing it.
        auto fresh = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
        std::memcpy(fresh.get(), text, static_cast<std::size_t>(length));
        m_heap = std::move(fresh);
        m_capacity = length;
    } else if (length > 0) {
        std::memmove(Data(), text, static_cast<std::size_t>(length));
    }
    SetLength(length);
}

void CString::Reserve(int capacity, bool keepContent)
{
    if (capacity <= m_capacity)
        return;
    const int grown = std::max(capacity, m_capacity + m_capacity / 2);
    auto fresh = std::make_unique<char[]>(static_cast<std::size_t>(grown) + 1);
    if (keepContent)
        std::memcpy(fresh.get(), Data(), static_cast<std::size_t>(m_length) + 1);
    else
        fresh[0] = '\0';
    m_heap = std::move(fresh);
    m_capacity = grown;
}

void CString::SetLength(int length) noexcept
{
    m_length = length;
    Data()[length] = '\0';
}

int CString::Compare(const char* other) const noexcept { return std::strcmp(Data(), other ? other : ""); }

int CString::CompareNoCase(const char* other) const noexcept
{
    const char* a = Data();
    const char* b = other ? other : "";
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(ToLower(*a));
        const auto cb = static_cast<unsigned char>(ToLower(*b));
        if (ca != cb || ca == 0)
            return ca < cb ? -1 : (ca > cb ? 1 : 0);
    }
}

void CString::Append(const char* text, int length)
{
    if (length <= 0)
        return;
    if (m_length + length > m_capacity) {
        // Keep a copy in case the text is part of this string.
        CString source(text, length);
        Reserve(m_length + length, true);
        std::memcpy(Data() + m_length, source.Data(), static_cast<std::size_t>(length));
    } else {
        std::memmove(Data() + m_length, text, static_cast<std::size_t>(length));
    }
    SetLength(m_length + length);
}

CString& CString::operator+=(const CString& other)
{
    Append(other.Data(), other.m_length);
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
    result.Reserve(needed, false);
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
    FormatV(format ? format : "", args);
    va_end(args);
}

BOOL CString::LoadString(UINT id)
{
    const char* text = winlite::FindString(id);
    if (!text)
        return FALSE;
    *this = text;
    return TRUE;
}

void CString::TrimLeft()
{
    const char* data = Data();
    int skip = 0;
    while (skip < m_length && IsTrimmedSpace(data[skip]))
        ++skip;
    if (skip > 0)
        Assign(data + skip, m_length - skip);
}

void CString::TrimRight()
{
    const char* data = Data();
    int length = m_length;
    while (length > 0 && IsTrimmedSpace(data[length - 1]))
        --length;
    SetLength(length);
}

void CString::MakeUpper()
{
    char* data = Data();
    for (int i = 0; i < m_length; ++i)
        data[i] = ToUpper(data[i]);
}

void CString::MakeLower()
{
    char* data = Data();
    for (int i = 0; i < m_length; ++i)
        data[i] = ToLower(data[i]);
}

CString CString::Left(int count) const { return CString(Data(), std::clamp(count, 0, m_length)); }

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, m_length);
    return CString(Data() + m_length - count, count);
}

CString CString::Mid(int first) const { return Mid(first, m_length); }

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, m_length);
    count = std::clamp(count, 0, m_length - first);
    return CString(Data() + first, count);
}

int CString::Find(char ch, int start) const noexcept
{
    if (start < 0 || start >= m_length)
        return -1;
    const void* hit = std::memchr(Data() + start, ch, static_cast<std::size_t>(m_length - start));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - Data()) : -1;
}

int CString::Find(const char* sub, int start) const noexcept
{
    if (!sub || start < 0 || start > m_length)
        return -1;
    const auto at = View().find(sub, static_cast<std::size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const noexcept
{
    const auto at = View().rfind(ch);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

char* CString::GetBuffer(int minLength)
{
    Reserve(std::max(minLength, 0), true);
    return Data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(::strnlen(Data(), static_cast<std::size_t>(m_capacity)));
    SetLength(std::min(newLength, m_capacity));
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
    CString result(a);
    result += b;
    return result;
}
