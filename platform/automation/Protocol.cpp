/*
 * Turns window and control records into single text lines and back, and cuts request lines into
 * words. What QuoteText writes, SplitWords reads back byte for byte, so a caption with quotes,
 * blanks or line breaks stays one word on one line. Both formatters write ten words in the same
 * order and one template parses both kinds of line, so a change of order must be made on both
 * sides.
 */
#include "automation/Protocol.h"

#include <cstdio>

namespace winlite::automation {
namespace {

// Answers 0 to 15 for a hex digit of either case ('b' and 'B' both give 11) and -1 for other
// characters, which ReadQuoted takes as a bad escape.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the quoted word that starts at line[pos] (the opening quote); leaves `pos` after
// the closing quote.
std::optional<std::string> ReadQuoted(std::string_view line, std::size_t& pos, std::string& error)
{
    std::string text;
    ++pos;
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"')
            return text;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is reported as
        // unterminated.
        if (pos >= line.size())
            break;
        char escape = line[pos++];
        switch (escape) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'x': {
            // `pos` is at the first digit here, and a digit past the end of the line counts as -1,
            // so a cut-off escape fails like a wrong one. For \x41 the value is 4 * 16 + 1 = 65,
            // the letter A; a third digit would be ordinary text.
            int high = pos < line.size() ? HexDigitValue(line[pos]) : -1;
            int low = pos + 1 < line.size() ? HexDigitValue(line[pos + 1]) : -1;
            if (high < 0 || low < 0) {
                error = "bad escape \\x: two hex digits expected";
                return std::nullopt;
            }
            text += static_cast<char>(high * 16 + low);
            pos += 2;
            break;
        }
        default:
            error = std::string("bad escape \\") + escape;
            return std::nullopt;
        }
    }
    error = "unterminated quoted text";
    return std::nullopt;
}

bool ParseFlag(std::string_view word, bool& flag)
{
    if (word != "0" && word != "1")
        return false;
    flag = word == "1";
    return true;
}

std::string FormatRect(const ScreenRect& r)
{
    return std::to_string(r.x) + ' ' + std::to_string(r.y) + ' ' + std::to_string(r.width) + ' ' +
           std::to_string(r.height);
}

char Flag(bool value) { return value ? '1' : '0'; }

}  // namespace

std::string QuoteText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // A byte of 0x80 or more can be negative as a char and would then print as more than two
        // digits. As unsigned, 0xC3 gives \xC3.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos >= line.size())
            return words;
        // A quote is special only at the start of a word; later in an unquoted word it is an
        // ordinary character.
        if (line[pos] == '"') {
            auto word = ReadQuoted(line, pos, error);
            if (!word)
                return std::nullopt;
            // Refuses "a"b instead of splitting it in two. An empty pair of quotes is accepted and
            // gives an empty word.
            if (pos < line.size() && !IsBlank(line[pos])) {
                error = "a quoted text must end its word";
                return std::nullopt;
            }
            words.push_back(std::move(*word));
        } else {
            std::size_t start = pos;
            while (pos < line.size() && !IsBlank(line[pos]))
                ++pos;
            words.emplace_back(line.substr(start, pos - start));
        }
    }
}

// For example 7 dialog 1 1 0 10 20 300 200 "Hi". The class name is not quoted, so it must be one
// word without blanks for the line to parse back.
std::string FormatWindowLine(const WindowInfo& w)
{
    return std::to_string(w.handle) + ' ' + w.className + ' ' + Flag(w.enabled) + ' ' + Flag(w.visible) +
           ' ' + Flag(w.active) + ' ' + FormatRect(w.rect) + ' ' + QuoteText(w.caption);
}

std::string FormatControlLine(const ControlInfo& c)
{
    return std::to_string(c.id) + ' ' + c.className + ' ' + Flag(c.enabled) + ' ' + Flag(c.visible) + ' ' +
           Flag(c.focused) + ' ' + FormatRect(c.rect) + ' ' + QuoteText(c.text);
}

namespace {

// Window and control lines share one shape, `NUMBER CLASS ENABLED VISIBLE FLAG X Y W H
// "TEXT"`, in which the number, the third flag and the text are the members named.
template <typename Info, typename Number>
std::optional<Info> ParseDescribedLine(std::string_view line, Number Info::*number, bool Info::*flag,
                                       std::string Info::*text)
{
    std::string error;
    auto words = SplitWords(line, error);
    // One number, one class, three flags, four rectangle values and one text make ten.
    if (!words || words->size() != 10)
        return std::nullopt;
    const auto& w = *words;
    Info info;
    info.className = w[1];
    info.*text = w[9];
    // The int fields accept a minus sign, so id -1 and negative positions parse, while the
    // unsigned handle refuses one.
    const bool ok = ParseDecimal(w[0], info.*number) && ParseFlag(w[2], info.enabled) &&
                    ParseFlag(w[3], info.visible) && ParseFlag(w[4], info.*flag) && ParseDecimal(w[5], info.rect.x) &&
                    ParseDecimal(w[6], info.rect.y) && ParseDecimal(w[7], info.rect.width) &&
                    ParseDecimal(w[8], info.rect.height);
    if (!ok)
        return std::nullopt;
    return info;
}

}  // namespace

std::optional<WindowInfo> ParseWindowLine(std::string_view line)
{
    return ParseDescribedLine(line, &WindowInfo::handle, &WindowInfo::active, &WindowInfo::caption);
}

std::optional<ControlInfo> ParseControlLine(std::string_view line)
{
    return ParseDescribedLine(line, &ControlInfo::id, &ControlInfo::focused, &ControlInfo::text);
}

}  // namespace winlite::automation
