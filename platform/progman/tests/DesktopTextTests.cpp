/*
 * Checks the text conversions between a client's command and the desktop's files: quoting an Exec
 * line, escaping string values, turning ANSI text into UTF-8 and deriving file name parts from
 * names. The Exec table runs each case through ExecValue and then EscapeStringValue, so its
 * expected strings are what the file holds. The other tests call one conversion at a time, and
 * none of them touches a file or shares state.
 */
#include "progman/DesktopText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace winlite::progman;

struct ExecCase {
    const char* program;
    std::vector<std::string> arguments;
    const char* exec;  // as it stands in the file, after the string escapes
};

class ExecQuoting : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecQuoting, FollowsTheDesktopEntryRules)
{
    // The order counts, because a reader undoes the string escapes first and the quoting second.
    // One backslash in a path becomes two by quoting and four in the file.
    EXPECT_EQ(EscapeStringValue(ExecValue(GetParam().program, GetParam().arguments)), GetParam().exec);
}

// A program path with a percent sign is expected behind env, which makes the path an argument
// instead of the program's own name.
INSTANTIATE_TEST_SUITE_P(Table, ExecQuoting, testing::Values(
    ExecCase{"/opt/word/word", {}, "/opt/word/word"},
    ExecCase{"/opt/word/word", {"/S", "-x"}, "/opt/word/word /S -x"},
    ExecCase{"/home/u/My Games/word", {}, "\"/home/u/My Games/word\""},
    // Inside quotes " ` $ and \ take a backslash, and the file escapes that backslash again.
    ExecCase{"/g/\"q\"/w", {}, "\"/g/\\\\\"q\\\\\"/w\""},
    ExecCase{"/g/a\\b", {}, "\"/g/a\\\\\\\\b\""},
    ExecCase{"/g/$x`y`", {}, "\"/g/\\\\$x\\\\`y\\\\`\""},
    ExecCase{"/g/it's", {}, "\"/g/it's\""},
    ExecCase{"/g/a;b&c|d", {"<in>", "*?#~", "(x)"}, "\"/g/a;b&c|d\" \"<in>\" \"*?#~\" \"(x)\""},
    // A literal % is doubled, in quotes or not, so that it is never a field code.
    ExecCase{"/g/w", {"%f", "50 %"}, "/g/w %%f \"50 %%\""},
    ExecCase{"/g/100%/w", {}, "env /g/100%%/w"},
    ExecCase{"/g/w", {"", "tab\there"}, "/g/w \"\" \"tab\\there\""},
    ExecCase{"/g/w", {"line\nbreak"}, "/g/w \"line\\nbreak\""}));

TEST(DesktopText, StringValuesEscapeBackslashesControlsAndALeadingSpace)
{
    // The space between a and b stays; the one in front would be lost, as readers ignore space
    // after the equals sign.
    EXPECT_EQ(EscapeStringValue(" a b\\c\r\n"), "\\sa b\\\\c\\r\\n");
    EXPECT_EQ(EscapeStringValue("plain"), "plain");
}

TEST(DesktopText, AnsiTextBecomesUtf8ThatAnEntryCanHold)
{
    // In code page 1252 the bytes 80, 93 and 94 are the euro sign and curly quotes; read as
    // Latin-1 they would be control characters.
    EXPECT_EQ(EntryTextFromAnsi("Caf\xE9 \x80 \x93x\x94"), "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    EXPECT_EQ(EntryTextFromAnsi("\x81"), "\xEF\xBF\xBD");
    // The literal is split because \x7Fb would read b as another hex digit. Both control
    // characters become spaces, and the tab stays.
    EXPECT_EQ(EntryTextFromAnsi(std::string("a\x01\x7F" "b\t", 5)), "a  b\t");
    EXPECT_TRUE(IsEntryText(EntryTextFromAnsi("\x80\x81\xFF")));
}

TEST(DesktopText, EntryTextIsUtf8WithoutControlCharacters)
{
    EXPECT_TRUE(IsEntryText("/home/u/caf\xC3\xA9\t"));
    // In order: a bare ANSI byte, a sequence cut short, an overlong zero, a surrogate, a control
    // character, and a control character in valid UTF-8.
    for (const char* bad : {"caf\xE9", "\xC3", "\xC0\x80", "\xED\xA0\x80", "a\x01", "\xC2\x85"})
        EXPECT_FALSE(IsEntryText(bad)) << bad;
}

TEST(DesktopText, FileIdPartsHoldOnlySafeCharactersAndKeepNamesApart)
{
    EXPECT_EQ(FileIdPart("Word"), "word");
    EXPECT_EQ(FileIdPart("WORD"), FileIdPart("word"));
    EXPECT_EQ(FileIdPart("CAF\xC9"), FileIdPart("caf\xE9"));
    EXPECT_EQ(FileIdPart("games_2"), "games_2");

    const std::vector<std::string> names = {"Word Game", "Word_Game", "word/game", "../..", ".", "..", "a\\b",
                                            "\"q\"", "Caf\xE9", std::string(300, 'x'), std::string(301, 'x')};
    // Eleven names must give eleven parts. The two long ones differ only in length, 300 against
    // 301, so cutting both to the limit of 60 would make them equal.
    std::set<std::string> parts;
    for (const auto& name : names) {
        const std::string part = FileIdPart(name);
        EXPECT_EQ(part.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << part;
        EXPECT_FALSE(part.empty());
        EXPECT_LE(part.size(), 60u) << name;
        parts.insert(part);
    }
    EXPECT_EQ(parts.size(), names.size());
}

}  // namespace
