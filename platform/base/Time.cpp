/*
 * Reads the current time, from a replaceable source where one is set, and turns times and time
 * spans into text. Also supplies a millisecond counter, which runs on the steady clock and ignores
 * that source.
 */
#include "base/Time.h"

#include <chrono>

namespace winlite {
namespace {

std::function<std::time_t()>& TimeSource()
{
    static std::function<std::time_t()> source;
    return source;
}

}  // namespace

void SetTimeSourceForTesting(std::function<std::time_t()> source) { TimeSource() = std::move(source); }

}  // namespace winlite

CTime CTime::GetCurrentTime()
{
    const auto& source = winlite::TimeSource();
    // An empty source, as at program start, means the system clock.
    return CTime(source ? source() : std::time(nullptr));
}

CString CTime::Format(const char* format) const
{
    std::tm local{};
    localtime_r(&m_time, &local);
    char buffer[256];
    // strftime answers 0 when the text and its NUL exceed the buffer, so the result is then an
    // empty string.
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return CString(buffer, static_cast<int>(length));
}

CString CTimeSpan::Format(const char* format) const
{
    CString result;
    for (const char* p = format; *p; ++p) {
        // A percent sign that ends the format has no letter after it and is copied as it stands.
        if (*p != '%' || p[1] == '\0') {
            result += *p;
            continue;
        }
        CString field;
        switch (*++p) {
        case 'D': field.Format("%ld", GetDays()); break;
        case 'H': field.Format("%02d", GetHours()); break;
        case 'M': field.Format("%02d", GetMinutes()); break;
        case 'S': field.Format("%02d", GetSeconds()); break;
        case '%': field = "%"; break;
        // An unknown letter keeps its percent sign: "%x" comes out as "%x".
        default: field = CString('%') + *p; break;
        }
        result += field;
    }
    return result;
}

DWORD GetTickCount()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
