/*
 * Checks case changes, comparison without regard to case, and conversion between UTF-8 and the
 * one-byte ANSI set, in which 0x80 is the euro sign. Strict conversion gives no value as soon as
 * one character can't be carried over, while the conversion for typed text drops such characters
 * and keeps the rest.
 */
#include "base/Ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiText, UpperAndLowerFollowTheAnsiCharacterSet)
{
    const struct {
        const char* name;
        std::string lower;
        std::string upper;
    } cases[] = {
        {"ASCII letters", "c:\\games\\word", "C:\\GAMES\\WORD"},
        {"digits and signs stay", "123 -_.~", "123 -_.~"},
        {"accented letters", "\xE9t\xE9 \xFC", "\xC9T\xC9 \xDC"},
        {"division and multiplication signs stay", "\xF7", "\xF7"},
        {"y diaeresis", "\xFF", "\x9F"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::string text = row.lower;
        // The text is changed in place, and the answer is the pointer that went in.
        EXPECT_EQ(AnsiUpper(text.data()), text.data());
        EXPECT_EQ(text, row.upper);
        // Lowering the raised text has to give back the first spelling, so a row's lower form
        // can't contain capitals.
        AnsiLower(text.data());
        EXPECT_EQ(text, row.lower);
    }
    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
}

TEST(AnsiText, TheCaseRuleKnowsTheAccentedLetters)
{
    EXPECT_TRUE(winlite::EqualIgnoringAnsiCase("caf\xE9", "CAF\xC9"));
    // These pairs don't lie 0x20 apart like the other letters: 0x9A and 0x8A differ by 0x10, 0xFF
    // and 0x9F by 0x60.
    EXPECT_TRUE(winlite::EqualIgnoringAnsiCase("\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"));
    // The two codes differ by 0x20 just as a letter pair does, yet neither is a letter.
    EXPECT_FALSE(winlite::EqualIgnoringAnsiCase("\xF7", "\xD7"));  // division and multiplication signs
    // Sharp s is not expanded to two letters.
    EXPECT_FALSE(winlite::EqualIgnoringAnsiCase("\xDF", "SS"));
    EXPECT_FALSE(winlite::EqualIgnoringAnsiCase("ab", "abc"));
}

TEST(AnsiText, ConvertsToAndFromUtf8)
{
    const struct {
        const char* ansi;
        const char* utf8;
    } cases[] = {
        {"CAF\xC9", "CAFÉ"},
        {"\x80 \x8A \x9F", "€ Š Ÿ"},
        {"\xA0\xFF", "\u00A0ÿ"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // the free codes stand for themselves
        {"plain", "plain"},
    };
    // Each row runs in both directions, so its two spellings must map to each other exactly.
    for (const auto& c : cases) {
        EXPECT_EQ(winlite::AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
        EXPECT_EQ(winlite::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    }
    // Characters the code page lacks, and text that is not UTF-8, have no ANSI form.
    for (const char* utf8 : {"日本", "\u0080", "\xC3", "\xC0\x80", "\xED\xA0\x80", "caf\xE9"})
        EXPECT_FALSE(winlite::Utf8ToAnsi(utf8).has_value()) << utf8;
    EXPECT_EQ(winlite::AnsiFromCodePoint(U'\\'), '\\');
    // Here the byte equals the code point; the euro sign below needs a real translation, from
    // U+20AC to 0x80.
    EXPECT_EQ(winlite::AnsiFromCodePoint(U'é'), '\xE9');
    EXPECT_EQ(winlite::AnsiFromCodePoint(U'\u20AC'), '\x80');
    EXPECT_FALSE(winlite::AnsiFromCodePoint(U'\u0100').has_value());
}

TEST(AnsiText, TypedTextKeepsThePrintableCharactersWhereTheWholeTextHasNoAnsiForm)
{
    const struct {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"caf\u00E9 \u20AC", "caf\xE9 \x80"},
        {"\u65E5x\u00FF", "x\xFF"},         // a character the code page lacks
        {"a\tb\u0081\u009D", "ab"},        // control characters, the free codes' too
        {"\xC3x\xED\xA0\x80y\xFF", "xy"},  // not UTF-8: cut short, a surrogate, a stray byte
    };
    // In the last row the lead byte 0xC3 is dropped, but the x that follows it survives.
    for (const auto& c : cases)
        EXPECT_EQ(winlite::PrintableAnsiFromUtf8(c.utf8), c.ansi) << c.utf8;
}

}  // namespace
