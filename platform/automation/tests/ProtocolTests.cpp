/*
 * Pins down the text form that both ends of the socket share. Quoting and formatting are first
 * held against literal lines, so that a change of the wire format shows, and then fed back through
 * SplitWords and the line parsers, which must return the same values. Malformed input has to give
 * an empty result, and from SplitWords a reason as well.
 */
#include "automation/Protocol.h"

#include <gtest/gtest.h>

namespace winlite::automation {
namespace {

struct QuoteCase {
    std::string text;
    std::string quoted;
};

TEST(AutomationProtocol, QuotesTextsWithCEscapes)
{
    // Newline and tab have short escapes, while the carriage return goes out as \x0D like other
    // control bytes. The last two texts are built with a length, without which the one starting
    // with a zero byte would be empty.
    const QuoteCase cases[] = {
        {"", "\"\""},
        {"Winlite Demo", "\"Winlite Demo\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\GAMES", "\"C:\\\\GAMES\""},
        {"a\nb\tc", "\"a\\nb\\tc\""},
        {std::string("\x01\x7F\xE9\r", 4), "\"\\x01\\x7F\\xE9\\x0D\""},
        {std::string("\0z", 2), "\"\\x00z\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteText(c.text), c.quoted) << "text of " << c.text.size() << " bytes";
}

TEST(AutomationProtocol, SplitsWordsAndUnquotesWhatQuoteTextWrote)
{
    std::string error;
    // Blanks and tabs both part words, and those at the ends add no empty ones. The escape \xe9 is
    // in lower case here although QuoteText writes upper case: both must be read.
    auto words = SplitWords("  type 12\t\"A \\\"B\\\" \\\\ \\x41\\xe9\"  ", error);
    ASSERT_TRUE(words) << error;
    EXPECT_EQ(*words, (std::vector<std::string>{"type", "12", "A \"B\" \\ A\xE9"}));

    // One text with all 256 byte values, so the blank, the quote, the backslash and the zero byte
    // must come back inside a single word.
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    auto roundTrip = SplitWords(QuoteText(every), error);
    ASSERT_TRUE(roundTrip) << error;
    EXPECT_EQ(*roundTrip, std::vector<std::string>{every});

    // An empty quoted text is still a word and must not vanish from the list.
    auto empty = SplitWords("shot 3 \"\"", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->back(), "");
}

TEST(AutomationProtocol, RefusesMalformedQuotedTexts)
{
    // In turn: no closing quote, an unknown escape, one hex digit instead of two, digits that are
    // not hex, text right behind the closing quote, and a backslash with nothing after it.
    const char* lines[] = {"type 1 \"open", "type 1 \"bad \\q\"", "type 1 \"\\x4\"", "type 1 \"\\xZZ\"",
                           "type 1 \"ends\"here", "type 1 \"trailing\\"};
    for (const char* line : lines) {
        std::string error;
        EXPECT_FALSE(SplitWords(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(AutomationProtocol, FormatsWindowAndControlLines)
{
    WindowInfo window{42, "dialog", true, true, false, {10, -5, 562, 342}, "Caption \"x\""};
    EXPECT_EQ(FormatWindowLine(window), "42 dialog 1 1 0 10 -5 562 342 \"Caption \\\"x\\\"\"");
    ControlInfo control{-1, "static", false, true, false, {4, 6, 100, 16}, "Two\nlines"};
    EXPECT_EQ(FormatControlLine(control), "-1 static 0 1 0 4 6 100 16 \"Two\\nlines\"");
}

TEST(AutomationProtocol, ParsesWindowAndControlLinesBack)
{
    const WindowInfo window{42, "messagebox", false, true, true, {-3, 7, 300, 120}, "Dialword \"2\"\t"};
    EXPECT_EQ(ParseWindowLine(FormatWindowLine(window)), window);
    const ControlInfo control{-1, "static", true, false, true, {8, -2, 200, 16}, "line one\nline\x01two"};
    EXPECT_EQ(ParseControlLine(FormatControlLine(control)), control);
    const ControlInfo unnamed{7, "edit", false, false, false, {0, 0, 0, 0}, ""};
    EXPECT_EQ(ParseControlLine(FormatControlLine(unnamed)), unnamed);
}

TEST(AutomationProtocol, RefusesLinesOfAnotherForm)
{
    // Both kinds of line have the same ten fields, so one list serves both parsers. It holds a
    // flag of 2, a number that is none, a missing and a surplus field, an open quote and a
    // fraction.
    for (const char* line : {"ok", "", "42 dialog 1 1 2 0 0 1 1 \"x\"", "x dialog 1 1 0 0 0 1 1 \"x\"",
                             "42 dialog 1 1 0 0 0 1 \"x\"", "42 dialog 1 1 0 0 0 1 1 \"x\" extra",
                             "42 dialog 1 1 0 0 0 1 1 \"x", "42 dialog 1 1 0 0 0 1.5 1 \"x\""}) {
        EXPECT_FALSE(ParseWindowLine(line)) << line;
        EXPECT_FALSE(ParseControlLine(line)) << line;
    }
    EXPECT_FALSE(ParseWindowLine("-1 static 1 1 0 0 0 1 1 \"x\"")) << "a window handle has no sign";
    EXPECT_TRUE(ParseControlLine("-1 static 1 1 0 0 0 1 1 \"x\"")) << "a control without an id is -1";
}

}  // namespace
}  // namespace winlite::automation
