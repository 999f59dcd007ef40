/*
 * Checks how text is parsed, wrapped and drawn, and the metrics of the fonts it is drawn with. The
 * wrapping and drawing tests use the box font, whose characters are all 8 pixels wide, so a limit
 * such as 7 * 8 reads as seven characters. Wrapping is compared as lists of lines, while clipping
 * and underlining are checked by looking at canvas pixels. The font tests at the end hold the 8 by
 * 16 metrics that the other numbers rest on.
 */
#include <gtest/gtest.h>

#include "PixelHelpers.h"
#include "paint/Canvas.h"
#include "paint/Font.h"
#include "paint/Text.h"

namespace winlite::paint {
namespace {

using namespace testing;

// One input and what parsing must give. The underline is an index into the shown text, not the
// marked one; -1 and '\0' mean that no letter is marked.
struct MnemonicCase {
    const char* marked;
    const char* shown;
    int underline;
    char letter;
};

TEST(PaintText, MnemonicMarkersAreHiddenAndDoubledOnesShowOne) {
    // In "&&&x" the first two markers show one '&' and the third marks the x, which is then at
    // index 1 of "&x". In "&a&b" both markers vanish but the first one decides the letter.
    const MnemonicCase cases[] = {
        {"&New Game", "New Game", 0, 'N'},
        {"Give &Up", "Give Up", 5, 'U'},
        {"A&&B", "A&B", -1, '\0'},
        {"&&&x", "&x", 1, 'x'},
        {"end&", "end", -1, '\0'},
        {"", "", -1, '\0'},
        {"&a&b", "ab", 0, 'a'},
    };
    for (const MnemonicCase& c : cases) {
        const MnemonicText parsed = ParseMnemonic(c.marked);
        EXPECT_EQ(parsed.text, c.shown) << c.marked;
        EXPECT_EQ(parsed.underline, c.underline) << c.marked;
        EXPECT_EQ(MnemonicLetter(c.marked), c.letter) << c.marked;
    }
}

TEST(PaintText, WrapBreaksAtSpacesAndSplitsOnlyWordsWiderThanTheLine) {
    const Font font = Font::Boxes();  // every character 8 pixels wide
    using Lines = std::vector<std::string>;
    // "one two" is exactly 56 pixels wide: a line that just fills the limit still fits.
    EXPECT_EQ(WrapText(font, "one two three", 7 * 8, TextFormat::Plain), (Lines{"one two", "three"}));
    // All the spaces at a break are dropped, so neither line starts or ends with one.
    EXPECT_EQ(WrapText(font, "one   two", 4 * 8, TextFormat::Plain), (Lines{"one", "two"}));
    EXPECT_EQ(WrapText(font, "abcdefghij", 4 * 8, TextFormat::Plain), (Lines{"abcd", "efgh", "ij"}));
    // "\r\n" is a single break, and two breaks in a row keep an empty line between them.
    EXPECT_EQ(WrapText(font, "a\r\nb\n\nc", 10 * 8, TextFormat::Plain), (Lines{"a", "b", "", "c"}));
    // Markers take no room: "&Save as" is 7 characters wide.
    EXPECT_EQ(WrapText(font, "&Save as", 7 * 8, TextFormat::Mnemonic), (Lines{"&Save as"}));
    EXPECT_EQ(WrapText(font, "ab&cd", 2 * 8, TextFormat::Mnemonic), (Lines{"ab", "&cd"})) << "marker kept with its letter";
    EXPECT_EQ(WrapText(font, "abc   ", 3 * 8, TextFormat::Plain), (Lines{"abc"}));
    EXPECT_EQ(WrapText(font, "  indented", 20 * 8, TextFormat::Plain), (Lines{"  indented"}));
    // Empty text still gives one line, not an empty list.
    EXPECT_EQ(WrapText(font, "", 8, TextFormat::Plain), (Lines{""}));
}

TEST(PaintText, StaticTextKeepsAWordWiderThanTheLineWholeForTheClipToCut) {
    const Font font = Font::Boxes();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(WrapText(font, "Elapsed:", 7 * 8, TextFormat::Plain, LongWords::Keep), (Lines{"Elapsed:"}));
    // The long word gets a line of its own, and the spaces around it are dropped as at any other
    // break.
    EXPECT_EQ(WrapText(font, "ab abcdefghij  cd", 4 * 8, TextFormat::Plain, LongWords::Keep),
              (Lines{"ab", "abcdefghij", "cd"}));
}

TEST(PaintText, WrappedTextIsClippedToItsRectangle) {
    const Font font = Font::Boxes();
    Canvas canvas(40, 40, kWhite);
    const Rect box{4, 4, 4 + 3 * 8, 4 + 20};  // three characters wide, a line and a bit high
    DrawWrappedText(canvas, font, box, "abc def ghi", kBlack, TextFormat::Plain);
    EXPECT_TRUE(AnyPixel(canvas, box, kBlack));
    EXPECT_FALSE(AnyPixel(canvas, Rect{0, box.bottom, 40, 40}, kBlack)) << "third line leaks below";
    EXPECT_FALSE(AnyPixel(canvas, Rect{box.right, 0, 40, 40}, kBlack)) << "text leaks right";
}

TEST(PaintText, MnemonicUnderlineSpansTheMarkedLetterBelowTheBaseline) {
    const Font font = Font::Boxes();
    Canvas canvas(40, 16, kWhite);
    DrawTextLine(canvas, font, Point{0, 0}, "a&bc", kBlack, TextFormat::Mnemonic);
    const int y = font.Ascent() + 1;
    // The marker takes no room, so b is the second character and its underline covers x 8 to 15.
    for (int x = 0; x < 24; ++x) EXPECT_EQ(canvas.GetPixel(x, y), (x >= 8 && x < 16) ? kBlack : kWhite) << "x=" << x;
}

TEST(PaintFont, SystemFontHasTheDialogBaseUnitsOfEightBySixteen) {
    const Font& font = Font::System();
    // A dialog unit is a quarter of the average width and an eighth of the height, so 8 by 16
    // makes it two pixels each way.
    EXPECT_EQ(font.Height(), 16) << font.Source();
    EXPECT_EQ(font.AverageCharWidth(), 8) << font.Source();
    EXPECT_GT(font.TextWidth("W"), font.TextWidth("i")) << "the System font is proportional";
}

TEST(PaintFont, OutlineFallbackIsScaledToTheSystemLineHeight) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const auto font = Font::LoadFile(path, 16);
    // Without this font file the test fails rather than being skipped, and the font is not
    // dereferenced.
    ASSERT_TRUE(font) << path;
    EXPECT_EQ(font->Height(), 16);
    EXPECT_LE(font->Ascent(), 16);
    // Scaling fits the height, so the average width may only come close: 6 to 10 passes.
    EXPECT_NEAR(font->AverageCharWidth(), 8, 2);
}

TEST(PaintFont, MissingFileGivesNothingAndBoxesKeepTheSystemMetrics) {
    EXPECT_FALSE(Font::LoadFile("/nonexistent/vgasys.fon"));
    const Font boxes = Font::Boxes();
    EXPECT_EQ(boxes.Height(), 16);
    EXPECT_EQ(boxes.AverageCharWidth(), 8);
}

}  // namespace
}  // namespace winlite::paint
