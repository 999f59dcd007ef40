/*
 * Holds the look-ups by name and the conversion between the groups and their line-based text.
 * Nesting is expressed by order alone: an item line belongs to the nearest group line above it.
 * Escaping keeps raw tabs and newlines out of the fields, which lets the parser cut lines and
 * fields first and unescape afterwards. Parsing is all or nothing, and one bad line refuses the
 * whole text.
 */
#include "progman/ProgramGroups.h"

#include "base/Ansi.h"

#include <charconv>

namespace winlite::progman {
namespace {

constexpr std::string_view kHeader = "winlite progman groups 1";

std::string Escaped(std::string_view field)
{
    std::string out;
    for (const char ch : field) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += ch;
        }
    }
    return out;
}

// The reverse of Escaped. A backslash at the end or before an unknown letter is an error, as
// Escaped writes neither.
std::optional<std::string> Unescaped(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// The result has at least one field, even for an empty line, so the caller may read field 0
// without a check.
std::optional<std::vector<std::string>> SplitFields(std::string_view line)
{
    std::vector<std::string> fields;
    for (;;) {
        const auto tab = line.find('\t');
        // Without a further tab, `tab` is npos and substr takes the rest of the line as the last
        // field.
        auto field = Unescaped(line.substr(0, tab));
        if (!field)
            return std::nullopt;
        fields.push_back(std::move(*field));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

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

}  // namespace

// The pointer is into `items` and becomes invalid when items are added or removed.
ProgramItem* ProgramGroup::FindItem(std::string_view itemName)
{
    for (auto& item : items) {
        if (EqualIgnoringAnsiCase(item.name, itemName))
            return &item;
    }
    return nullptr;
}

ProgramGroup* ProgramGroups::Find(std::string_view groupName)
{
    for (auto& group : groups) {
        // An empty name matches nothing, so Current() gives null while no group is current. The
        // pointer returned lasts until `groups` changes.
        if (!groupName.empty() && EqualIgnoringAnsiCase(group.name, groupName))
            return &group;
    }
    return nullptr;
}

std::string SerializeGroups(const ProgramGroups& groups)
{
    std::string out(kHeader);
    out += '\n';
    AppendLine(out, {"current", groups.current});
    for (const auto& group : groups.groups) {
        AppendLine(out, {"group", group.name, group.path});
        for (const auto& item : group.items) {
            const std::string index = std::to_string(item.iconIndex);
            // ParseGroups reads the fields by position, so this order and the field counts there
            // must change together, along with the version in the header line.
            AppendLine(out, {"item", item.name, item.commandLine, item.iconPath, index, item.folder});
        }
    }
    return out;
}

std::optional<ProgramGroups> ParseGroups(std::string_view text)
{
    ProgramGroups groups;
    bool header = true;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        if (newline == std::string_view::npos)
            return std::nullopt;  // a file cut short
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (header) {
            // Another format version is refused like any foreign file.
            if (line != kHeader)
                return std::nullopt;
            header = false;
            continue;
        }
        const auto fields = SplitFields(line);
        if (!fields)
            return std::nullopt;
        const std::string& kind = (*fields)[0];
        if (kind == "current" && fields->size() == 2) {
            // The name is not checked against the groups; one that matches none simply leaves
            // Current() null.
            groups.current = (*fields)[1];
        } else if (kind == "group" && fields->size() == 3) {
            // The group starts empty, and the item lines after it fill it. An item line before the
            // first group has no owner and is refused below.
            groups.groups.push_back({(*fields)[1], (*fields)[2], {}});
        } else if (kind == "item" && fields->size() == 6 && !groups.groups.empty()) {
            const std::string& index = (*fields)[4];
            ProgramItem item{(*fields)[1], (*fields)[2], (*fields)[3], 0, (*fields)[5]};
            const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), item.iconIndex);
            // The number must fill the whole field: 12x stops at the x and is refused, as are an
            // empty field and a value too large for an int.
            if (error != std::errc{} || end != index.data() + index.size())
                return std::nullopt;
            groups.groups.back().items.push_back(std::move(item));
        } else {
            return std::nullopt;
        }
    }
    // Text without any line, such as an empty file, is not a valid state. No groups at all still
    // takes the header line.
    if (header)
        return std::nullopt;
    return groups;
}

}  // namespace winlite::progman
