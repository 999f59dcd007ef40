/*
 * Prepares text for desktop entry files: it converts and checks plain text, escapes string values,
 * builds Exec lines and derives file name parts. EntryTextFromAnsi replaces the control characters
 * that IsEntryText refuses, and both let tab, line feed and carriage return through. Quoting and
 * escaping are separate layers: ExecValue applies only the Exec quoting, so its result can still
 * hold backslashes that EscapeStringValue would double. The functions share no state.
 */
#include "progman/DesktopText.h"

#include "base/Ansi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace winlite::progman {
namespace {

bool IsAllowedControl(unsigned char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }

// Reserved in an Exec argument: it must then stand in double quotes.
bool IsReserved(char ch)
{
    // '%' is not in this list because quotes don't protect it; QuoteArgument doubles it instead.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    return kReserved.find(ch) != std::string_view::npos;
}

// Inside double quotes these take a backslash.
bool NeedsBackslash(char ch) { return ch == '"' || ch == '`' || ch == '$' || ch == '\\'; }

// An empty argument becomes a pair of quotes so that it isn't lost. "50%" gives 50%% without
// quotes, while C:\X is quoted and its backslash doubled.
std::string QuoteArgument(std::string_view argument)
{
    std::string out;
    const bool quoted = argument.empty() || std::any_of(argument.begin(), argument.end(), IsReserved);
    if (quoted)
        out += '"';
    for (const char ch : argument) {
        if (quoted && NeedsBackslash(ch))
            out += '\\';
        out += ch;
        if (ch == '%')
            out += '%';
    }
    if (quoted)
        out += '"';
    return out;
}

std::uint32_t Fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char ch : text) {
        // Without the cast a byte above 0x7F could be sign-extended and change the upper bits,
        // giving other hashes where char is signed.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::string EntryTextFromAnsi(std::string_view ansi)
{
    std::string out;
    for (const char ch : AnsiToUtf8(ansi)) {
        const auto code = static_cast<unsigned char>(ch);
        if ((code < 0x20 && !IsAllowedControl(code)) || code == 0x7F)
            out += ' ';
        else
            out += ch;
    }
    // The code page's five free codes come out as C1 controls (U+0080 to U+009F).
    for (std::size_t at = out.find('\xC2'); at != std::string::npos; at = out.find('\xC2', at + 1)) {
        // 0xC2 occurs in UTF-8 only as a lead byte, so each hit starts a character. C2 85 is
        // replaced, while C2 A0, the no-break space, stays.
        const auto next = static_cast<unsigned char>(at + 1 < out.size() ? out[at + 1] : 0);
        if (next >= 0x80 && next < 0xA0)
            out.replace(at, 2, "\xEF\xBF\xBD");
    }
    return out;
}

bool IsEntryText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if ((lead < 0x20 && !IsAllowedControl(lead)) || lead == 0x7F)
                return false;
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t ch = 0;
        // The high bits of the lead byte give the length, the low bits the first part of the
        // character. C3 A9 starts with 3 and ends as 0xE9. A stray continuation byte matches no
        // case and is refused.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            ch = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            ch = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            ch = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            ch = (ch << 6) | (next & 0x3Fu);
        }
        // The smallest character that needs each length, indexed by that length. C0 80 decodes to
        // 0, below 0x80, and is refused as overlong.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF) || (ch >= 0x80 && ch < 0xA0))
            return false;
        i += length;
    }
    return true;
}

std::string EscapeStringValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // Readers skip spaces after the equals sign, so the first one must be escaped; later ones
        // are then protected by it.
        case ' ': out += i == 0 ? "\\s" : " "; break;
        default: out += value[i];
        }
    }
    return out;
}

std::string ExecValue(std::string_view program, const std::vector<std::string>& arguments)
{
    // Some desktops look for the program before they turn %% into %, and so would not find
    // one whose path holds a %; env finds it for them.
    std::string out = program.find('%') == std::string_view::npos ? "" : "env ";
    // The program /opt/a%b with the argument "x y" gives: env /opt/a%%b "x y".
    out += QuoteArgument(program);
    for (const auto& argument : arguments) {
        out += ' ';
        out += QuoteArgument(argument);
    }
    return out;
}

std::string FileIdPart(std::string_view name)
{
    constexpr std::size_t kMaxLength = 48;
    std::string lower;
    for (const char ch : name)
        lower += AnsiLowerChar(ch);
    std::string part;
    for (const char ch : lower.substr(0, kMaxLength)) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');  // ASCII only
        part += plain ? ch : '_';
    }
    // Compared with the lowered name, so case alone adds no hash: "Tools" and "TOOLS" both give
    // "tools". "a b" and "a_b" stay apart because only the first gets a hash. It covers the whole
    // name, so names that differ only after 48 characters differ too.
    if (part != lower) {
        char hash[16];
        std::snprintf(hash, sizeof hash, "_%08x", Fnv1a(lower));
        part += hash;
    }
    return part;
}

}  // namespace winlite::progman
