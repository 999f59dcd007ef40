/*
 * Pins down the C string functions that ignore case: they fold a to z only, whatever the locale,
 * and leave bytes above 127 alone.
 */
#include "dos/StringCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringCase, OnlyTheAsciiLettersHaveACase)
{
    EXPECT_EQ(winlite::crt::_strcmpi("C:\\Games\\Word", "c:\\GAMES\\word"), 0);
    EXPECT_LT(winlite::crt::_strcmpi("C:\\A", "c:\\b"), 0);
    EXPECT_GT(winlite::crt::_strcmpi("C:\\AB", "c:\\a"), 0);
    EXPECT_NE(winlite::crt::_strcmpi("CAF\xC9", "caf\xE9"), 0);
    // The choice of small letters shows here: as capitals, 'A' (0x41) would sort below '[' (0x5B).
    EXPECT_LT(winlite::crt::_strcmpi("[", "a"), 0);  // compared as small letters: '[' is below 'a'

    std::string text = "c:\\games\\caf\xE9 1z";
    EXPECT_EQ(winlite::crt::_strupr(text.data()), text.data());
    EXPECT_EQ(text, "C:\\GAMES\\CAF\xE9 1Z");
    EXPECT_EQ(winlite::crt::toupper('d'), 'D');
    EXPECT_EQ(winlite::crt::toupper('D'), 'D');
    EXPECT_EQ(winlite::crt::toupper(0xE9), 0xE9);
}

}  // namespace
