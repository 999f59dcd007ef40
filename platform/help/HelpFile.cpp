/*
 * Turns the help text format into topics and contents, and back into text. Parse cuts the text
 * into lines and hands each to a Parser, which collects topics, contents and the first error; the
 * results move into a HelpFile only when the whole text was accepted. Contents entries refer to
 * topics by their position, so the order of the topics must not change afterwards. Index and Write
 * are worked out from these lists at each call.
 */
#include "help/HelpFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace winlite::help {
namespace {

// The result is a view into the argument and lives no longer than the text behind it. CR counts as
// a space here.
std::string_view TrimSpaces(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](unsigned char x, unsigned char y) {
                                            // The unsigned char parameters matter: std::tolower is
                                            // undefined for the negative values that a plain char
                                            // can hold.
                                            return std::tolower(x) < std::tolower(y);
                                        });
}

// Splits "WORD REST" at the first run of spaces.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    // Trimming first keeps a leading space from giving an empty word. A word alone comes back with
    // an empty rest, which the directives test for.
    s = TrimSpaces(s);
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), TrimSpaces(s.substr(space))};
}

void DropTrailingEmptyLines(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

// Reads the file line by line into plain structures.
struct Parser {
    bool Directive(std::string_view name, std::string_view argument);
    void BodyLine(std::string_view line);
    // Always answers false, so that a directive can record its error and fail in one return
    // statement.
    bool Fail(std::string message) {
        m_error = "line " + std::to_string(m_lineNumber) + ": " + std::move(message);
        return false;
    }

    int m_lineNumber = 0;
    std::string m_error;
    std::string m_title;
    std::vector<Topic> m_topics;
    std::vector<ContentsEntry> m_contents;
    // Never goes back to false: after the first book each topic stands at level 2.
    bool m_inBook = false;
    // True only while the last body line of the current topic is a paragraph that the next source
    // line may join, so body.back() exists whenever it is set.
    bool m_continuesParagraph = false;
};

bool Parser::Directive(std::string_view name, std::string_view argument) {
    if (name == "format") {
        // The whole argument has to match, so another number or a second space between the words
        // is refused.
        if (argument != "winlite-help 1") return Fail("unknown format \"" + std::string(argument) + "\"");
        return true;
    }
    if (name == "title") {
        m_title = argument;
        return true;
    }
    if (name == "book") {
        if (argument.empty()) return Fail("a book needs a title");
        m_contents.push_back({1, std::string(argument), -1});
        m_inBook = true;
        return true;
    }
    if (name == "topic") {
        const auto [id, title] = SplitWord(argument);
        if (id.empty() || title.empty()) return Fail("a topic needs an id and a title");
        for (const Topic& topic : m_topics) {
            // Ids must be unique because FindTopic stops at the first match.
            if (topic.id == id) return Fail("topic \"" + std::string(id) + "\" is defined twice");
        }
        // A topic is finished only when the next one starts, so the blank lines before the new
        // directive are dropped here. Parse does the same for the last topic.
        if (!m_topics.empty()) DropTrailingEmptyLines(m_topics.back().body);
        m_topics.push_back({std::string(id), std::string(title), {}, {}});
        m_contents.push_back({m_inBook ? 2 : 1, std::string(title), int(m_topics.size()) - 1});
        m_continuesParagraph = false;
        return true;
    }
    if (name == "keywords") {
        if (m_topics.empty()) return Fail("keywords outside a topic");
        std::string_view rest = argument;
        // Empty pieces are skipped: "tiles; ; score;" gives "tiles" and "score". A second
        // @keywords line adds to the first.
        while (!rest.empty()) {
            const auto semicolon = rest.find(';');
            const std::string_view keyword = TrimSpaces(rest.substr(0, semicolon));
            if (!keyword.empty()) m_topics.back().keywords.emplace_back(keyword);
            rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
        }
        return true;
    }
    return Fail("unknown directive @" + std::string(name));
}

void Parser::BodyLine(std::string_view line) {
    if (m_topics.empty()) return;  // text before the first topic is a preamble nobody sees
    std::vector<std::string>& body = m_topics.back().body;
    const bool blank = TrimSpaces(line).empty();
    const bool indented = !blank && (line.front() == ' ' || line.front() == '\t');
    if (blank) {
        // Blank lines at the start of a body are dropped and a run of them becomes one.
        if (!body.empty() && !body.back().empty()) body.emplace_back();
        m_continuesParagraph = false;
    } else if (indented) {
        // The indent is kept, as it is part of the layout; such a line also ends the paragraph
        // before it.
        std::string_view kept = line;
        while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\r')) kept.remove_suffix(1);
        body.emplace_back(kept);
        m_continuesParagraph = false;
    } else if (m_continuesParagraph) {
        // The source line break becomes one space: "Place a" and "tile." are stored as "Place a
        // tile."
        body.back() += ' ';
        body.back() += TrimSpaces(line);
    } else {
        body.emplace_back(TrimSpaces(line));
        m_continuesParagraph = true;
    }
}

}  // namespace

std::optional<HelpFile> HelpFile::Parse(std::string_view text, std::string* error) {
    Parser parser;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        // Without a newline the position is npos, and substr then takes all that is left.
        std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before comments are skipped, so that error messages give the line as an editor
        // numbers it.
        ++parser.m_lineNumber;
        // Only the first column counts: an indented '#' or '@' is body text. A comment inside a
        // paragraph does not break it, since BodyLine never sees it.
        if (!line.empty() && line.front() == '#') continue;
        if (!line.empty() && line.front() == '@') {
            const auto [name, argument] = SplitWord(line.substr(1));
            if (!parser.Directive(name, argument)) {
                if (error) *error = parser.m_error;
                return std::nullopt;
            }
            continue;
        }
        parser.BodyLine(line);
    }
    if (parser.m_topics.empty()) {
        if (error) *error = "the file holds no topic";
        return std::nullopt;
    }
    DropTrailingEmptyLines(parser.m_topics.back().body);
    HelpFile file;
    file.m_title = parser.m_title.empty() ? std::string("Help") : parser.m_title;
    file.m_topics = std::move(parser.m_topics);
    file.m_contents = std::move(parser.m_contents);
    return file;
}

std::optional<HelpFile> HelpFile::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) error->clear();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lasts until Parse returns, which is enough because the HelpFile holds
    // copies and no views.
    return Parse(text.str(), error);
}

std::vector<IndexEntry> HelpFile::Index() const {
    struct Pair {
        std::string keyword;
        int topic;
    };
    std::vector<Pair> pairs;
    for (int t = 0; t < int(m_topics.size()); ++t) {
        for (const std::string& keyword : m_topics[t].keywords) pairs.push_back({keyword, t});
    }
    // The pairs were gathered in topic order, and the stable sort keeps that order among equal
    // keywords.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return LessIgnoringCase(a.keyword, b.keyword);
    });
    auto sameKeyword = [](const std::string& a, const std::string& b) {
        return !LessIgnoringCase(a, b) && !LessIgnoringCase(b, a);
    };
    std::vector<IndexEntry> index;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Sorting has put equal keywords side by side, so looking at both neighbours is enough. If
        // "Tiles" and "tiles" lead to topics titled Play and Score, the labels are "Tiles: Play"
        // and "tiles: Score".
        const bool shared = (i > 0 && sameKeyword(pairs[i - 1].keyword, pairs[i].keyword)) ||
                            (i + 1 < pairs.size() && sameKeyword(pairs[i + 1].keyword, pairs[i].keyword));
        std::string label = pairs[i].keyword;
        if (shared) label += ": " + m_topics[pairs[i].topic].title;
        index.push_back({std::move(label), pairs[i].topic});
    }
    return index;
}

std::optional<int> HelpFile::FindTopic(std::string_view id) const {
    for (int t = 0; t < int(m_topics.size()); ++t) {
        // The id has to match exactly, case included.
        if (m_topics[t].id == id) return t;
    }
    return std::nullopt;
}

std::string HelpFile::Write() const {
    std::string out = "@format winlite-help 1\n@title " + m_title + "\n";
    for (const ContentsEntry& entry : m_contents) {
        if (entry.topic < 0) {
            out += "\n@book " + entry.title + "\n";
            continue;
        }
        const Topic& topic = m_topics[entry.topic];
        // The blank line put before each directive does no harm on reading back: Parse drops it
        // from the end of the previous body.
        out += "\n@topic " + topic.id + " " + topic.title + "\n";
        if (!topic.keywords.empty()) {
            out += "@keywords ";
            for (std::size_t k = 0; k < topic.keywords.size(); ++k) {
                out += (k ? "; " : "") + topic.keywords[k];
            }
            out += "\n";
        }
        for (const std::string& line : topic.body) out += line + "\n";
    }
    return out;
}

}  // namespace winlite::help
