/*
 * Converts between lists of fields and single lines of text. Escaping leaves no raw tab or newline
 * inside a field, so SplitFields can cut at every tab first and unescape each piece afterwards.
 * Parsing is strict: a bad escape or a number with trailing characters gives nothing rather than a
 * partial value.
 */
#include "progman/StateText.h"

#include <charconv>

namespace winlite::progman {
namespace {

std::string Escaped(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (const char ch : field) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        // Zero bytes are escaped as well, which lets Unescaped treat a raw one as an error.
        case '\0': out += "\\0"; break;
        default: out += ch;
        }
    }
    return out;
}

std::optional<std::string> Unescaped(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\0')
            return std::nullopt;  // never written: a record's unwritten tail, or damage
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Steps to the character after the backslash; a backslash that ends the field has none and
        // is refused.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All the text must be used: "12" gives 12, while "12x", " 12", "+12" and a value too large
    // for the type give nothing.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

void AppendLine(std::string& out, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (const auto field : fields) {
        if (!first)
            out += '\t';
        out += Escaped(field);
        first = false;
    }
    out += '\n';
}

std::optional<std::vector<std::string>> SplitFields(std::string_view line)
{
    std::vector<std::string> fields;
    for (;;) {
        const auto tab = line.find('\t');
        // Without a tab, substr takes the rest of the line. The result thus has at least one
        // field, even for an empty line, and a tab at the end adds an empty last field.
        auto field = Unescaped(line.substr(0, tab));
        if (!field)
            return std::nullopt;
        fields.push_back(std::move(*field));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<std::uint64_t> ParseUnsigned(std::string_view text) { return ParseNumber<std::uint64_t>(text); }

}  // namespace winlite::progman
