#include "progman/Commands.h"

#include <gtest/gtest.h>

namespace {

using winlite::progman::AddItemCommand;
using winlite::progman::Command;
using winlite::progman::CreateGroupCommand;
using winlite::progman::DeleteItemCommand;
using winlite::progman::ParseCommands;
using winlite::progman::ShowGroupCommand;

struct ParseCase {
    const char* text;
    std::vector<Command> expected;
};
// A row is named by its text, so that its test keeps its name from one build to the next.
void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.text; }

class ParsedCommands : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsedCommands, ReadAsExpected)
{
    const auto commands = ParseCommands(GetParam().text);
    ASSERT_TRUE(commands.has_value()) << GetParam().text;
    EXPECT_EQ(*commands, GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, ParsedCommands, testing::Values(
    // What the installer sends, one command per execute.
    ParseCase{"[CreateGroup(Word Games, games.grp)]", {CreateGroupCommand{"Word Games", "games.grp"}}},
    ParseCase{"[ShowGroup(Word Games, 1)]", {ShowGroupCommand{"Word Games", 1}}},
    ParseCase{"[DeleteItem(Word Game)]", {DeleteItemCommand{"Word Game"}}},
    ParseCase{"[AddItem(C:\\GAMES\\WORD\\WORD.EXE, Word Game, C:\\GAMES\\WORD\\WORD.EXE, C:\\GAMES\\WORD)]",
              {AddItemCommand{"C:\\GAMES\\WORD\\WORD.EXE", "Word Game", "C:\\GAMES\\WORD\\WORD.EXE", 0, "C:\\GAMES\\WORD"}}},
    // Values go out unquoted: the name between the two command lines keeps its commas and
    // parentheses, and a command line keeps its arguments.
    ParseCase{"[AddItem(C:\\W\\W.EXE /S, Word (Deluxe), v2, C:\\W\\W.EXE /S, C:\\W)]",
              {AddItemCommand{"C:\\W\\W.EXE /S", "Word (Deluxe), v2", "C:\\W\\W.EXE /S", 0, "C:\\W"}}},
    ParseCase{"[AddItem(W.EXE, a, W.EXE, b, W.EXE, C:\\W)]", {AddItemCommand{"W.EXE", "a, W.EXE, b", "W.EXE", 0, "C:\\W"}}},
    // A folder with a comma is in the command line too; the longest repetition wins.
    ParseCase{"[AddItem(C:\\A,B\\W.EXE, Word, C:\\A,B\\W.EXE, C:\\A,B)]",
              {AddItemCommand{"C:\\A,B\\W.EXE", "Word", "C:\\A,B\\W.EXE", 0, "C:\\A,B"}}},
    ParseCase{"[DeleteItem(Word, the game)]", {DeleteItemCommand{"Word, the game"}}},
    ParseCase{"[CreateGroup(Games, old, new, games.grp)]", {CreateGroupCommand{"Games, old, new", "games.grp"}}},
    ParseCase{"[ShowGroup(Games, old, 1)]", {ShowGroupCommand{"Games, old", 1}}},
    // Quoted arguments hold commas and brackets; quotes inside a value are ordinary.
    ParseCase{"[CreateGroup(\"A, (B) [C]\", \"a.grp\")]", {CreateGroupCommand{"A, (B) [C]", "a.grp"}}},
    ParseCase{"[AddItem(\"C:\\MY \"GAMES\"\\W.EXE\", \"Word, Game\")]",
              {AddItemCommand{"C:\\MY \"GAMES\"\\W.EXE", "Word, Game", "", 0, ""}}},
    ParseCase{"[DeleteItem(The \"Best\" Game)]", {DeleteItemCommand{"The \"Best\" Game"}}},
    ParseCase{"[DeleteItem(\"Best\" Game)]", {DeleteItemCommand{"\"Best\" Game"}}},
    // The shell's own argument order: a number in fourth place is the icon index, and the
    // folder comes after the position.
    ParseCase{"[AddItem(W.EXE, Word, C:\\ICONS.DLL, 2, 10, 20, C:\\WORK, 0, 1)]",
              {AddItemCommand{"W.EXE", "Word", "C:\\ICONS.DLL", 2, "C:\\WORK"}}},
    ParseCase{"[AddItem(W.EXE)]", {AddItemCommand{"W.EXE", "", "", 0, ""}}},
    ParseCase{"[AddItem(W.EXE, , , C:\\W)]", {AddItemCommand{"W.EXE", "", "", 0, "C:\\W"}}},
    // Several commands, white space between them and around arguments, any case of names.
    ParseCase{" [createGROUP(Tools)]\r\n[ ShowGroup ( Tools ,\t2 ) ] ",
              {CreateGroupCommand{"Tools", ""}, ShowGroupCommand{"Tools", 2}}},
    // A command ends at ")]" followed by the next command or the end; one inside a name does not.
    ParseCase{"[DeleteItem(a)] b)][ShowGroup(G, 1)]", {DeleteItemCommand{"a)] b"}, ShowGroupCommand{"G", 1}}},
    // The text ends at its terminating zero byte.
    ParseCase{"[ShowGroup(G, 1)]\0garbage", {ShowGroupCommand{"G", 1}}}));

class MalformedCommands : public testing::TestWithParam<const char*> {};

TEST_P(MalformedCommands, AreRefused)
{
    EXPECT_FALSE(ParseCommands(GetParam()).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedCommands, testing::Values(
    "", "   ", "CreateGroup(G)", "[CreateGroup(G)", "[CreateGroup(G]", "[CreateGroup G)]",
    "[CreateGroup()]", "[CreateGroup( , g.grp)]", "[ExitProgman(1)]", "[(G)]", "[CreateGroup(G)] x",
"[ShowGroup(G)]", "[ShowGroup(G, one)]", "[ShowGroup(, 1)]",
    "[ShowGroup(G, 99999999999)]", "[DeleteItem()]", "[AddItem()]", "[AddItem(, Word)]",
    "[ShowGroup(G, 1)][DeleteItem()]"));

TEST(CommandParser, AQuoteThatEndsNoArgumentIsAnOrdinaryCharacter)
{
    // The opening quote of the name has no closing partner, so the name is read as written.
    const auto commands = ParseCommands("[AddItem(W.EXE, \"Word, W.EXE, C:\\W)]");
    ASSERT_TRUE(commands.has_value());
    EXPECT_EQ(std::get<AddItemCommand>(commands->front()), (AddItemCommand{"W.EXE", "\"Word", "W.EXE", 0, "C:\\W"}));
}

TEST(CommandParser, ThousandsOfArgumentsAreReadWithoutRescanning)
{
    // Arguments that open a quote and never close it, and repeated arguments: neither may make
    // each argument search the rest of the text. A repeated command line has at most 16 parts.
    std::string quotes = "[AddItem(W";
    std::string repeats = "[AddItem(W";
    for (int i = 0; i < 20000; ++i) {
        quotes += ", \"x";
        repeats += ", W";
    }
    quotes += ")]";
    repeats += ")]";
    EXPECT_TRUE(ParseCommands(quotes).has_value());
    const auto commands = ParseCommands(repeats);
    ASSERT_TRUE(commands.has_value());
    const std::string sixteen = "W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W";
    EXPECT_EQ(std::get<AddItemCommand>(commands->front()).commandLine, sixteen);
}

}  // namespace
