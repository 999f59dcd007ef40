/*
 * Checks that AnsiUpper and AnsiLower change a buffer in place and undo each other on each row.
 */
#include "ui/Ansi.h"

#include <gtest/gtest.h>

#include <string>

TEST(AnsiCaseTest, UpperAndLowerFollowTheAnsiCharacterSet)
{
    // Most accented pairs lie 0x20 apart, as \xE9 and \xC9 do, but \xFF pairs with \x9F and needs
    // a case of its own.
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
        EXPECT_EQ(AnsiUpper(text.data()), text.data());
        EXPECT_EQ(text, row.upper);
        AnsiLower(text.data());
        EXPECT_EQ(text, row.lower);
    }
}
