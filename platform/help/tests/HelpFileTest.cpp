/*
 * Parses a small sample source and checks the topics, contents, index and id lookup that come of
 * it, then that its written form parses back unchanged. Each test on the sample parses it afresh,
 * so no state passes between them. The last three tests use input of their own: broken sources,
 * CRLF line ends and a missing file.
 */
#include "help/HelpFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace winlite::help {
namespace {

// The intro topic stands before any book, "keys" and "Keys" differ only in case, and two blank
// lines follow the second body; the tests below rely on all three.
constexpr std::string_view kSample = R"(# a comment
@format winlite-help 1
@title Sample Help
@topic intro Introduction
@keywords start; keys
First line of a paragraph
that goes on here.

Second paragraph.
    2  A B C
    3  D E F
@book Playing
@topic play How to Play
@keywords Keys; guess
Click the keys.


@topic end The End
)";

HelpFile Sample() {
    std::string error;
    auto file = HelpFile::Parse(kSample, &error);
    EXPECT_TRUE(file) << error;
    return *file;
}

TEST(HelpFileTest, ParagraphsAreJoinedAndIndentedLinesKept) {
    const HelpFile file = Sample();
    EXPECT_EQ(file.Title(), "Sample Help");
    ASSERT_EQ(file.Topics().size(), 3u);
    const Topic& intro = file.Topics()[0];
    EXPECT_EQ(intro.title, "Introduction");
    EXPECT_EQ(intro.body, (std::vector<std::string>{"First line of a paragraph that goes on here.", "",
                                                    "Second paragraph.", "    2  A B C",
                                                    "    3  D E F"}));
    // The two blank lines before the next topic add no empty entries at the end of the body.
    EXPECT_EQ(file.Topics()[1].body, std::vector<std::string>{"Click the keys."});
    EXPECT_TRUE(file.Topics()[2].body.empty());
}

TEST(HelpFileTest, ContentsPutsTopicsUnderTheLastBook) {
    const HelpFile file = Sample();
    ASSERT_EQ(file.Contents().size(), 4u);
    const auto c = file.Contents();
    EXPECT_EQ(c[0].level, 1);
    EXPECT_EQ(c[0].topic, 0);
    // A book has no topic of its own and gives -1. Topic numbers count topics alone, so entry 2 is
    // topic 1.
    EXPECT_EQ(c[1].title, "Playing");
    EXPECT_EQ(c[1].topic, -1);
    EXPECT_EQ(c[2].level, 2);
    EXPECT_EQ(c[2].topic, 1);
    EXPECT_EQ(c[3].topic, 2);
}

TEST(HelpFileTest, IndexIsSortedIgnoringCaseAndNamesTopicsOfSharedKeywords) {
    const std::vector<IndexEntry> index = Sample().Index();
    std::vector<std::string> labels;
    for (const IndexEntry& entry : index) labels.push_back(entry.label);
    // Keywords are shared when they match without regard to case, and each keeps its own spelling.
    // Introduction comes before How to Play because equal keywords follow topic order, not title
    // order.
    EXPECT_EQ(labels, (std::vector<std::string>{"guess", "keys: Introduction", "Keys: How to Play",
                                                "start"}));
    EXPECT_EQ(index[0].topic, 1);
    EXPECT_EQ(index[3].topic, 0);
}

TEST(HelpFileTest, FindsTopicsById) {
    const HelpFile file = Sample();
    EXPECT_EQ(file.FindTopic("play"), 1);
    EXPECT_EQ(file.FindTopic("Play"), std::nullopt);
}

TEST(HelpFileTest, WrittenFormReadsBackTheSame) {
    const HelpFile file = Sample();
    const auto again = HelpFile::Parse(file.Write());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Write(), file.Write());
    ASSERT_EQ(again->Topics().size(), file.Topics().size());
    // Equal text alone would not show a loss: keywords dropped by Write would be missing from both
    // texts.
    for (std::size_t i = 0; i < file.Topics().size(); ++i) {
        EXPECT_EQ(again->Topics()[i].body, file.Topics()[i].body);
        EXPECT_EQ(again->Topics()[i].keywords, file.Topics()[i].keywords);
    }
}

TEST(HelpFileTest, RefusesBrokenFilesNamingTheLine) {
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    // An error tied to a line begins with its number, counted from 1; a source without topics has
    // no such line.
    const Case cases[] = {
        {"", "the file holds no topic"},
        {"@title Only a title\n", "the file holds no topic"},
        {"@format winlite-help 2\n@topic a A\n", "line 1: unknown format \"winlite-help 2\""},
        {"@topic a A\n@topic a Again\n", "line 2: topic \"a\" is defined twice"},
        {"@topic lonely\n", "line 1: a topic needs an id and a title"},
        {"@keywords x\n", "line 1: keywords outside a topic"},
        {"@topic a A\n@colour red\n", "line 2: unknown directive @colour"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HelpFile::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(HelpFileTest, CrLfLinesReadLikeLfLines) {
    const auto file = HelpFile::Parse("@title T\r\n@topic a A\r\nText\r\nmore\r\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Title(), "T");
    EXPECT_EQ(file->Topics()[0].body, std::vector<std::string>{"Text more"});
}

TEST(HelpFileTest, LoadReportsAMissingFileWithoutAReason) {
    // The old text must be cleared: an empty error tells a missing file from a broken one.
    std::string error = "poison";
    EXPECT_FALSE(HelpFile::Load("/nonexistent/help.hlp", &error));
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace winlite::help
