#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::help {

// One page of help. Its body is a list of lines: a paragraph of the source is one line
// (the viewer wraps it), an indented source line stays as written, an empty line separates.
struct Topic {
    std::string id;
    std::string title;
    std::vector<std::string> keywords;
    std::vector<std::string> body;
};

// A line of the contents: a book (a heading, topic -1) or a topic under the last book.
struct ContentsEntry {
    int level = 1;
    std::string title;
    int topic = -1;
};

// A line of the index: a keyword and the topic it leads to. A keyword that leads to more
// than one topic has one line per topic, labelled with the topic's title.
struct IndexEntry {
    std::string label;
    int topic = -1;
};

// A help file of our own text format:
//   @format winlite-help 1     (optional first directive; other versions are refused)
//   @title TEXT                the title of the Help Topics window
//   @book TEXT                 a heading of the contents
//   @topic ID TITLE            starts a topic; it joins the contents under the last book
//   @keywords K1; K2; ...      index keywords of the current topic
//   # ...                      a comment line
// Any other line belongs to the body of the current topic.
class HelpFile {
public:
    static std::optional<HelpFile> Parse(std::string_view text, std::string* error = nullptr);
    // Without a file the error says what is wrong with its text, or is empty when the file
    // cannot be read at all.
    static std::optional<HelpFile> Load(const std::filesystem::path& path,
                                        std::string* error = nullptr);

    const std::string& Title() const { return m_title; }
    std::span<const Topic> Topics() const { return m_topics; }
    std::span<const ContentsEntry> Contents() const { return m_contents; }
    // Sorted by label, ignoring case.
    std::vector<IndexEntry> Index() const;
    std::optional<int> FindTopic(std::string_view id) const;

    // The file in its canonical written form: no comments, paragraphs on one line.
    std::string Write() const;

private:
    std::string m_title;
    std::vector<Topic> m_topics;
    std::vector<ContentsEntry> m_contents;
};

}  // namespace winlite::help
