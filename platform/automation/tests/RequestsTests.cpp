/*
 * Follows a request from its line of text to its status line. ParseRequest yields either a request
 * or an error text, Execute carries the request out on a FakeTarget, and StatusLine turns the
 * answer into what a client reads. Mistakes of form are therefore caught before the target is
 * touched, and those that depend on its windows and controls come out of Execute.
 */
#include "automation/Requests.h"

#include "FakeTarget.h"

#include <gtest/gtest.h>

namespace winlite::automation {
namespace {

struct KeyCase {
    const char* keys;
    KeyChord chord;
};

TEST(AutomationRequests, ParsesTheProtocolsKeyNames)
{
    // The flags behind the key are Shift, Ctrl and Alt in that order, whatever order the text
    // names them in. Letters come out as their capital's key code without Shift, so "x" and
    // "Alt+n" need no special handling later.
    const KeyCase cases[] = {
        {"Return", {VK_RETURN}},
        {"Escape", {VK_ESCAPE}},
        {"Tab", {VK_TAB}},
        {"Shift+Tab", {VK_TAB, true}},
        {"F1", {VK_F1}},
        {"Alt+F4", {VK_F4, false, false, true}},
        {"Alt+N", {'N', false, false, true}},
        {"alt+n", {'N', false, false, true}},
        {"Space", {VK_SPACE}},
        {"Up", {VK_UP}},
        {"Down", {VK_DOWN}},
        {"Left", {VK_LEFT}},
        {"Right", {VK_RIGHT}},
        {"Home", {VK_HOME}},
        {"End", {VK_END}},
        {"Delete", {VK_DELETE}},
        {"BackSpace", {VK_BACK}},
        {"x", {'X'}},
        {"7", {'7'}},
        {"Ctrl+Shift+F12", {VK_F12, true, true}},
    };
    for (const auto& c : cases) {
        auto chord = ParseKeyChord(c.keys);
        ASSERT_TRUE(chord) << c.keys;
        EXPECT_EQ(*chord, c.chord) << c.keys;
    }
}

TEST(AutomationRequests, RefusesUnknownKeys)
{
    // F0 and F13 lie just outside the known range, "AB" is two keys, and a modifier without a key
    // behind it is no chord.
    for (const char* keys : {"", "+", "Alt+", "Meta+A", "F0", "F13", "Enter!", "AB", "Shift+", "é"})
        EXPECT_FALSE(ParseKeyChord(keys)) << keys;
}

TEST(AutomationRequests, ParsesEachRequest)
{
    // The id -1 is valid, for it is how a control without an id is listed. A window handle may not
    // be negative.
    auto click = ParseRequest("click 12 -1");
    ASSERT_TRUE(click.request) << click.error;
    EXPECT_EQ(click.request->kind, Request::Kind::Click);
    EXPECT_EQ(click.request->window, 12u);
    EXPECT_EQ(click.request->id, -1);

    auto type = ParseRequest("type 3 \"A\\\"B\"");
    ASSERT_TRUE(type.request) << type.error;
    EXPECT_EQ(type.request->text, "A\"B");

    // Quotes let a path contain a blank, which would otherwise split it into two words.
    auto shot = ParseRequest("shot 3 \"/tmp/a b.png\"");
    ASSERT_TRUE(shot.request) << shot.error;
    EXPECT_EQ(shot.request->text, "/tmp/a b.png");

    auto key = ParseRequest("key 3 Shift+Tab");
    ASSERT_TRUE(key.request) << key.error;
    EXPECT_EQ(key.request->key, (KeyChord{VK_TAB, true}));

    EXPECT_EQ(ParseRequest("idle").request->kind, Request::Kind::Idle);
    EXPECT_EQ(ParseRequest("quit").request->kind, Request::Kind::Quit);
}

struct RefusalCase {
    const char* line;
    const char* error;
};

TEST(AutomationRequests, RefusesMalformedRequestsWithAReason)
{
    // Request names are matched by case, unlike key names, so "Windows" is unknown. The handle of
    // twenty nines does not fit in 64 bits and must be refused rather than wrapped round to some
    // other window.
    const RefusalCase cases[] = {
        {"", "empty request"},
        {"   ", "empty request"},
        {"dance", "unknown request \"dance\""},
        {"Windows", "unknown request \"Windows\""},
        {"windows 1", "usage: windows"},
        {"controls", "usage: controls HANDLE"},
        {"click 1", "usage: click HANDLE ID"},
        {"click -1 5", "bad window handle \"-1\""},
        {"click 1 five", "bad control id \"five\""},
        {"click 99999999999999999999 1", "bad window handle \"99999999999999999999\""},
        {"key 1 Hyper+X", "unknown key \"Hyper+X\""},
        {"type 1 \"open", "unterminated quoted text"},
        {"type 1 a b", "usage: type HANDLE \"TEXT\""},
        {"shot 1", "usage: shot HANDLE PATH"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseRequest(c.line);
        EXPECT_FALSE(parsed.request) << c.line;
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
}

TEST(AutomationRequests, ExecutesOnTheTargetAndNamesEachFailure)
{
    testing::FakeTarget target;
    // Takes the request without looking, so it is for lines that parse.
    auto run = [&](const char* line) { return Execute(*ParseRequest(line).request, target); };

    Answer windows = run("windows");
    ASSERT_EQ(windows.lines.size(), 2u);
    EXPECT_EQ(windows.lines[0], "7 messagebox 1 1 1 100 80 300 120 \"Demo \\\"box\\\"\"");
    EXPECT_EQ(StatusLine(windows), "ok");

    Answer controls = run("controls 3");
    ASSERT_EQ(controls.lines.size(), 4u);
    EXPECT_EQ(controls.lines[3], "-1 static 1 1 0 8 120 200 16 \"line one\\nline two\"");

    // Window 5 does not exist, 999 is missing from an existing window, and 102 and 103 are the
    // disabled and the hidden button. The last line succeeds, to show that the refusals before it
    // left the target usable.
    const RefusalCase failures[] = {
        {"controls 5", "error no such window"},  {"click 5 101", "error no such window"},
        {"click 3 999", "error no such control"}, {"click 3 102", "error disabled"},
        {"click 3 103", "error hidden"},          {"key 5 Return", "error no such window"},
        {"type 5 \"X\"", "error no such window"}, {"shot 3 /nonexistent/a.png", "error cannot save \"/nonexistent/a.png\""},
        {"click 3 101", "ok"},
    };
    for (const auto& f : failures)
        EXPECT_EQ(StatusLine(run(f.line)), f.error) << f.line;
    // The failed shot is here because the target records it before it fails. The refused clicks,
    // key and typing stopped earlier.
    EXPECT_EQ(target.actions, (std::vector<std::string>{"shot /nonexistent/a.png", "click 3 101"}));
}

}  // namespace
}  // namespace winlite::automation
