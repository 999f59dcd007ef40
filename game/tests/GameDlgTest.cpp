/*
 * Plays the game dialog as a user would and checks its controls, scoreboard, message boxes, help
 * requests and word file. A test builds a GameTestbed with the content of the word file, queues
 * its steps, and then starts the modal run; the queued lambdas execute only inside that run. The
 * steps go in queue order, one at each idle wait, so input injected by one step is checked in a
 * later one. The script itself has to close the dialog, usually with a click on IDOK. Boxes, help
 * calls and the drive belong to the bed and can still be checked after the dialog has gone.
 */
#include "GameDlg.h"
#include "GameTestbed.h"
#include "Keypad.h"
#include "base/Random.h"
#include "base/Time.h"
#include "GameApp.h"
#include "res/Version.h"
#include "ui/controls/BitmapButton.h"
#include "ui/windows/Desktop.h"
#include "ui/input/InputInjector.h"
#include "ui/windows/Messages.h"
#include "ui/windows/PaintContext.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using game_testing::GameTestbed;

// Message 107 names no icon; the framework shows it with the exclamation icon.
constexpr UINT kSolvedStyle = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kRefusedStyle = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kQuestionStyle = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kGaveUpStyle = MB_OK | MB_ICONINFORMATION;
const char* const kSolved = "Congratulations!  You solved the puzzle!";
const char* const kSaveQuestion = "New words were added to the dictionary.  Save them?";

// Two listed words on the same keys: 4 2 8 6 1 2.
const char* const kKeypad = "KEYPAD";
const char* const kOther = "LEWRBF";

// Clicks each shown key as often as it takes for its label to show the letter of `word`.
void Spell(const char* word)
{
    // Counts clicks from a label that shows "?", so it needs a fresh game. For "K" on key 4 the
    // group is "JKL": strchr finds offset 1, which makes 2 clicks, and the label goes "?", J, K.
    for (int i = 0; word[i]; ++i) {
        // A character off the keypad has key 0 and an empty group, where strchr finds nothing;
        // words spelled here must do without Q, Z and lower case.
        const char* letters = GetKeyLetters(GetKeyNumber(word[i]));
        const int clicks = static_cast<int>(std::strchr(letters, word[i]) - letters) + 1;
        for (int c = 0; c < clicks; ++c)
            GameTestbed::Click(IDC_FIRST_KEY + i);
    }
}

// Control answers null without an active window or for an unknown id, so these helpers belong
// inside a step, while the dialog is open.
bool IsEnabled(int id) { return GameTestbed::Control(id)->IsWindowEnabled() != FALSE; }
bool IsVisible(int id) { return GameTestbed::Control(id)->IsWindowVisible() != FALSE; }
bool EnterHasFocus() { return CWnd::GetFocus() == GameTestbed::Control(IDC_ENTER); }

void ExpectScoreboard(const char* played, const char* won, const char* percent)
{
    EXPECT_EQ(GameTestbed::TextOf(IDC_GAMES_PLAYED), played);
    EXPECT_EQ(GameTestbed::TextOf(IDC_GAMES_WON), won);
    EXPECT_EQ(GameTestbed::TextOf(IDC_PERCENT_WON), percent);
}

// New Game is the exact opposite of the other controls: it can be clicked only between games.
void ExpectPlaying(bool playing)
{
    EXPECT_EQ(IsEnabled(IDC_NEW_GAME), !playing);
    EXPECT_EQ(IsEnabled(IDC_GIVE_UP), playing);
    EXPECT_EQ(IsEnabled(IDC_ENTER), playing);
    // Enabled and visible are separate matters. All ten keys must be enabled during a game, even
    // the four that a six-letter word leaves hidden.
    for (int i = 0; i < kKeyCount; ++i)
        EXPECT_EQ(IsEnabled(IDC_FIRST_KEY + i), playing) << "key " << i;
}

// Runs the game dialog over the script that the test has queued; answers its result.
int RunGame(GameTestbed& bed)
{
    int result = 0;
    // The dialog is created and destroyed inside the callback, so it exists only while the testbed
    // is serving its script. Capturing by reference is fine because Run calls the lambda before it
    // returns.
    bed.Run([&] {
        CGameDlg dialog(nullptr);
        result = dialog.DoModal();
    });
    return result;
}

TEST(GameDlgTest, OpensIdleWithBlankKeysAndAnEmptyScoreboard)
{
    GameTestbed bed("keypad\n");
    bed.Do([] {
        EXPECT_EQ(GameTestbed::Active()->State().text, "Dialword 2");
        EXPECT_TRUE(GameTestbed::Active()->IsWindowEnabled());
        ExpectPlaying(false);
        for (int i = 0; i < kKeyCount; ++i) {
            CWnd* key = GameTestbed::Control(IDC_FIRST_KEY + i);
            EXPECT_TRUE(key->IsWindowVisible());
            // The window text of a key is the name of its face; before the first game all ten
            // carry the name for key 1.
            EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_KEY + i), "IDB_1");
            EXPECT_EQ(key->State().rect.Width(), 49);
            EXPECT_EQ(key->State().rect.Height(), 46);
            auto* button = dynamic_cast<CBitmapButton*>(key);
            // A failed ASSERT leaves only this lambda. The step still counts as done and the
            // script moves on to the next one.
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->CurrentFace(), CBitmapButton::Face::Disabled);
            EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_LABEL + i), "");
        }
        ExpectScoreboard("0", "0", "0");
        EXPECT_EQ(GameTestbed::TextOf(IDC_ELAPSED), "");
        EXPECT_EQ(GameTestbed::TextOf(IDC_CURRENT_TIME), "") << "the clock shows nothing before its first tick";
        EXPECT_TRUE(IsEnabled(IDC_HELP));
        EXPECT_TRUE(IsEnabled(IDC_ABOUT));
        EXPECT_TRUE(IsEnabled(IDOK));
        EXPECT_FALSE(IsVisible(IDC_LOAD));
        EXPECT_FALSE(IsEnabled(IDC_LOAD)) << "the load command runs only once";
        EXPECT_EQ(CWnd::GetFocus(), GameTestbed::Control(IDC_NEW_GAME));
        EXPECT_EQ(game_testing::CompareWithReference(GameTestbed::Active(), "idle"), "");
    });
    bed.WaitTicks(1);
    bed.Do([&bed] {
        // The fake clock stands still unless a test moves it, so the expected text can be computed
        // exactly, however long the tick took in real time.
        EXPECT_EQ(GameTestbed::TextOf(IDC_CURRENT_TIME), CTime(bed.now).Format("%I:%M:%S"));
        EXPECT_EQ(GameTestbed::TextOf(IDC_ELAPSED), "") << "no game is in progress";
        GameTestbed::Click(IDOK);
    });
    // Everything above was only queued; the script runs here, and the last step's click on IDOK
    // gives the result.
    EXPECT_EQ(RunGame(bed), IDOK);
    EXPECT_TRUE(bed.shell.boxes.empty());
}

TEST(GameDlgTest, NewGameShowsTheKeysOfTheWordAndHidesTheRest)
{
    GameTestbed bed("keypad\n");
    bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
    bed.Do([] {
        ExpectPlaying(true);
        // Faces follow the letters by position: K is on key 4, E on 2, Y on 8, P on 6, A on 1 and
        // D on 2. Key 2 therefore appears twice, because a position stands for a letter of the
        // word and not for a key of the pad.
        const char* faces[] = {"IDB_4", "IDB_2", "IDB_8", "IDB_6", "IDB_1", "IDB_2"};
        for (int i = 0; i < kKeyCount; ++i) {
            if (i < 6) {
                EXPECT_TRUE(IsVisible(IDC_FIRST_KEY + i));
                EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_KEY + i), faces[i]);
                EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_LABEL + i), "?");
            } else {
                EXPECT_FALSE(IsVisible(IDC_FIRST_KEY + i));
                EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_LABEL + i), "");
            }
        }
        ExpectScoreboard("0", "0", "0");
        // One click steps a label to its key's first letter, the next to the second.
        GameTestbed::Click(IDC_FIRST_KEY + 3);
        // Position 4 belongs to key 1 with the group "ABC", so two clicks pass A and stop at B.
        GameTestbed::Click(IDC_FIRST_KEY + 4);
        GameTestbed::Click(IDC_FIRST_KEY + 4);
    });
    bed.WaitTicks(1);
    bed.Do([] {
        // Zero although a tick has arrived: the fake time is still the one at which the game
        // started.
        EXPECT_EQ(GameTestbed::TextOf(IDC_ELAPSED), "00:00:00");
        EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_LABEL + 3), "P");
        EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_LABEL + 4), "B");
        // This picture is only saved for viewing; unlike the idle window it is not compared with a
        // reference.
        game_testing::SaveWindowImage(GameTestbed::Active(), game_testing::TestOutputPath("playing.png"));
        GameTestbed::Click(IDOK);
    });
    RunGame(bed);
}

TEST(GameDlgTest, TheDrawnWordWins)
{
    GameTestbed bed("keypad\n");
    bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
    bed.Do([] { Spell(kKeypad); });
    // The key press has a step of its own, so the desktop has gone idle after the clicks of Spell
    // before the guess is submitted.
    bed.Do([] { GameTestbed::Press(VK_RETURN); });
    bed.Do([&bed] {
        // If this fails, the click on IDOK below is skipped as well, and the testbed then closes
        // the dialog itself after a few ticks.
        ASSERT_EQ(bed.shell.boxes.size(), 1u);
        EXPECT_EQ(bed.shell.boxes[0].text, kSolved);
        EXPECT_EQ(bed.shell.boxes[0].style, kSolvedStyle);
        ExpectPlaying(false);
        ExpectScoreboard("1", "1", "100");
        EXPECT_TRUE(EnterHasFocus()) << "Enter keeps the focus though it is disabled";
        EXPECT_EQ(GameTestbed::Labels()[0], "K") << "the player's letters stay";
        GameTestbed::Click(IDOK);
    });
    RunGame(bed);
    // The count is taken again after the run because a question about saving would come up while
    // the dialog closes.
    EXPECT_EQ(bed.shell.boxes.size(), 1u) << "nothing was added, so nothing is offered for saving";
}

TEST(GameDlgTest, AnotherListedWordOnTheSameKeysWinsToo)
{
    const unsigned seed = 7;
    // Foretells the draw. The testbed seeds the generator again with the same value, so the game's
    // first rand() repeats the one taken here: an even number picks index 0, KEYPAD, and an odd
    // one index 1, LEWRBF. This holds only while the game makes no other rand() call before it
    // draws.
    winlite::crt::srand(seed);
    // Saved order: KEYPAD (bucket 46) before LEWRBF (bucket 50).
    const char* drawn = winlite::crt::rand() % 2 == 0 ? kKeypad : kOther;
    // Comparing pointers is enough, since `drawn` holds one of these two constants itself and not
    // a copy of its text.
    const char* other = drawn == kKeypad ? kOther : kKeypad;

    // The file lists the words in the opposite order on purpose of the check above: the index
    // counts in bucket order, not in file order.
    GameTestbed bed("LEWRBF\nKEYPAD\n", seed);
    bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
    // Spells the word that was not drawn, so the win shows that a guess is looked up in the list
    // and not just compared with the drawn word.
    bed.Do([other] { Spell(other); });
    bed.Do([] { GameTestbed::Click(IDC_ENTER); });
    bed.Do([&bed] {
        ASSERT_EQ(bed.shell.boxes.size(), 1u);
        EXPECT_EQ(bed.shell.boxes[0].text, kSolved);
        ExpectScoreboard("1", "1", "100");
        EXPECT_TRUE(EnterHasFocus());
        GameTestbed::Click(IDOK);
    });
    RunGame(bed);
}

TEST(GameDlgTest, AGuessWithAnUnclickedKeyIsRefusedAndPlayGoesOn)
{
    GameTestbed bed("keypad\n");
    bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
    // Submitted before any key is clicked, so all six labels still hold "?" and the refusal quotes
    // them as they are.
    bed.Do([] { GameTestbed::Press(VK_RETURN); });
    bed.Do([&bed] {
        ASSERT_EQ(bed.shell.boxes.size(), 1u);
        EXPECT_EQ(bed.shell.boxes[0].text, "\"??????\" is an invalid word.");
        EXPECT_EQ(bed.shell.boxes[0].style, kRefusedStyle);
        ExpectPlaying(true);
        ExpectScoreboard("0", "0", "0");
        EXPECT_TRUE(EnterHasFocus());
        GameTestbed::Click(IDC_FIRST_KEY + 0);
        GameTestbed::Click(IDC_FIRST_KEY + 0);
        GameTestbed::Click(IDC_FIRST_KEY + 2);
    });
    bed.Do([] { GameTestbed::Click(IDC_ENTER); });
    bed.Do([&bed] {
        ASSERT_EQ(bed.shell.boxes.size(), 2u);
        EXPECT_EQ(bed.shell.boxes[1].text, "\"K?W???\" is an invalid word.");
        ExpectPlaying(true);
        EXPECT_TRUE(EnterHasFocus());
        GameTestbed::Click(IDOK);
    });
    RunGame(bed);
}

TEST(GameDlgTest, ANewWordAnsweredNoPlaysOnAndAnsweredYesWinsAndIsOfferedForSaving)
{
    GameTestbed bed("keypad\n");
    bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
    bed.Do([] { Spell(kOther); });
    bed.Do([&bed] {
        // The answer has to be queued before the key press, because the shell takes it from its
        // script as soon as the box comes up.
        bed.shell.QueueAnswer(IDNO);
        GameTestbed::Press(VK_RETURN);
    });
    bed.Do([&bed] {
        ASSERT_EQ(bed.shell.boxes.size(), 1u);
        EXPECT_EQ(bed.shell.boxes[0].text, "\"LEWRBF\" was not found in the dictionary.  Is it really a word?");
        EXPECT_EQ(bed.shell.boxes[0].style, kQuestionStyle);
        ExpectPlaying(true);
        ExpectScoreboard("0", "0", "0");
        EXPECT_EQ(GameTestbed::Labels()[0], "L") << "the letters stay";
        EXPECT_TRUE(EnterHasFocus());
        // The same guess is submitted again without respelling it, which works only because the No
        // left the game and its letters untouched.
        bed.shell.QueueAnswer(IDYES);
        GameTestbed::Press(VK_RETURN);
    });
    bed.Do([&bed] {
        // Three boxes in all: the question answered No, the same question answered Yes, and the
        // congratulations.
        ASSERT_EQ(bed.shell.boxes.size(), 3u);
        EXPECT_EQ(bed.shell.boxes[2].text, kSolved);
        ExpectPlaying(false);
        ExpectScoreboard("1", "1", "100");
        EXPECT_TRUE(EnterHasFocus());
        // This Yes is meant for the question about saving, which appears only when the dialog is
        // closed.
        bed.shell.QueueAnswer(IDYES);
        GameTestbed::Click(IDOK);
    });
    EXPECT_EQ(RunGame(bed), IDOK);
    ASSERT_EQ(bed.shell.boxes.size(), 4u);
    EXPECT_EQ(bed.shell.boxes[3].text, kSaveQuestion);
    // Saving rewrites the whole file: the word loaded as "keypad" comes back in capitals, lines
    // end in CR LF, and the words stand in bucket order.
    EXPECT_EQ(bed.drive.ReadFile("dialwd.dat"), "KEYPAD\r\nLEWRBF\r\n");
}

TEST(GameDlgTest, GivingUpNamesTheWordAndShowsItOnlyAfterTheMessage)
{
    GameTestbed bed("keypad\n");
    bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
    // One click puts J in the first label, where the word has K, so the player's letter can be
    // told from the revealed one.
    bed.Do([] { GameTestbed::Click(IDC_FIRST_KEY + 0); });
    // Gives up through the keyboard, with Alt+G, instead of a click on the button.
    bed.Do([] { GameTestbed::Press('G', true); });
    bed.Do([&bed] {
        ASSERT_EQ(bed.shell.boxes.size(), 1u);
        // A reference into the vector, to be used only until the next box is shown, since adding
        // one may move the elements.
        const game_testing::ShownBox& box = bed.shell.boxes[0];
        EXPECT_EQ(box.text, "The word was \"KEYPAD\".  Better luck next time.");
        EXPECT_EQ(box.style, kGaveUpStyle);
        // These labels were recorded when the box opened, while the loop below reads the labels as
        // they are now. J here and K there prove that the word is filled in after the message.
        EXPECT_EQ(box.labels[0], "J");
        EXPECT_EQ(box.labels[1], "?") << "the word was shown before the message was closed";
        const char* letters[] = {"K", "E", "Y", "P", "A", "D", "", "", "", ""};
        for (int i = 0; i < kKeyCount; ++i)
            EXPECT_EQ(GameTestbed::TextOf(IDC_FIRST_LABEL + i), letters[i]);
        ExpectPlaying(false);
        ExpectScoreboard("1", "0", "0");
        GameTestbed::Click(IDOK);
    });
    RunGame(bed);
}

TEST(GameDlgTest, PercentWonIsTruncated)
{
    struct Case {
        const char* games;  // W won, L given up
        const char* percent;
    };
    // One win in three is 33.3 and shows as 33; two in three is 66.7 and shows as 66, where
    // rounding would give 67. Three in three shows that a full score still reaches 100.
    for (const Case& c : {Case{"WLL", "33"}, Case{"WWL", "66"}, Case{"WWW", "100"}}) {
        SCOPED_TRACE(c.games);
        // Each case has its own testbed and dialog, so its scoreboard starts from zero.
        GameTestbed bed("keypad\n");
        // This loop only queues the steps of the three games; they are played when RunGame is
        // reached below.
        for (const char* game = c.games; *game; ++game) {
            bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
            if (*game == 'W') {
                // In a second or third game this relies on New Game having reset the labels to
                // "?". From a leftover K, two clicks would end on J.
                bed.Do([] { Spell(kKeypad); });
                bed.Do([] { GameTestbed::Click(IDC_ENTER); });
            } else {
                bed.Do([] { GameTestbed::Click(IDC_GIVE_UP); });
            }
        }
        bed.Do([c] {
            EXPECT_EQ(GameTestbed::TextOf(IDC_GAMES_PLAYED), "3");
            EXPECT_EQ(GameTestbed::TextOf(IDC_PERCENT_WON), c.percent);
            GameTestbed::Click(IDOK);
        });
        RunGame(bed);
    }
}

TEST(GameDlgTest, ElapsedTimeDropsWholeDays)
{
    struct Case {
        std::time_t seconds;
        const char* shown;
    };
    // 3661 seconds are 1 hour, 1 minute and 1 second. 90061 is 86400 + 3661, one whole day more,
    // and must show the same text.
    for (const Case& c : {Case{59, "00:00:59"}, Case{3661, "01:01:01"}, Case{90061, "01:01:01"}}) {
        SCOPED_TRACE(c.seconds);
        GameTestbed bed("keypad\n");
        const std::time_t start = bed.now;
        bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
        // The clock moves in a separate step, after New Game has been handled, so the game has
        // already taken its starting time.
        bed.Do([&bed, start, c] { bed.now = start + c.seconds; });
        // The wait starts counting when its turn comes, so the tick it sees is later than the
        // clock change and the labels have been refreshed from the new time.
        bed.WaitTicks(1);
        bed.Do([&bed, c] {
            EXPECT_EQ(GameTestbed::TextOf(IDC_ELAPSED), c.shown);
            EXPECT_EQ(GameTestbed::TextOf(IDC_CURRENT_TIME), CTime(bed.now).Format("%I:%M:%S"));
            GameTestbed::Click(IDC_GIVE_UP);
        });
        // A finished game keeps the last elapsed time.
        bed.Do([&bed] { bed.now += 3600; });
        bed.WaitTicks(1);
        bed.Do([c] {
            EXPECT_EQ(GameTestbed::TextOf(IDC_ELAPSED), c.shown);
            GameTestbed::Click(IDOK);
        });
        RunGame(bed);
    }
}

TEST(GameDlgTest, EscapeNeverEndsTheGame)
{
    GameTestbed bed("keypad\n");
    // Escape is tried twice, once with no game in progress and once during a game, because the
    // dialog must stay open in both states.
    bed.Do([] { GameTestbed::Press(VK_ESCAPE); });
    bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
    bed.Do([] { GameTestbed::Press(VK_ESCAPE); });
    bed.Do([&bed] {
        ASSERT_NE(GameTestbed::Active(), nullptr);
        ExpectPlaying(true);
        EXPECT_TRUE(bed.shell.boxes.empty());
        // Closing the dialog asks for HELP_QUIT, so an empty list shows that no closing had even
        // started.
        EXPECT_TRUE(bed.helpCalls.empty()) << "the dialog began to end";
        GameTestbed::Click(IDOK);
    });
    EXPECT_EQ(RunGame(bed), IDOK);
}

TEST(GameDlgTest, ExitCloseBoxAndAltF4EndTheGameAlikeAskingToSaveOnlyAfterAdditions)
{
    struct Way {
        const char* name;
        void (*end)();
    };
    // Lambdas without captures convert to plain function pointers, which lets a Way be copied into
    // a queued step.
    const Way ways[] = {
        {"Exit", [] { GameTestbed::Click(IDOK); }},
        {"close box", [] { GameTestbed::CloseBox(); }},
        {"Alt+F4", [] { GameTestbed::Press(VK_F4, true); }},
    };
    for (const Way& way : ways) {
        for (bool addWord : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (addWord ? " after an addition" : ""));
            GameTestbed bed("keypad\n");
            if (addWord) {
                bed.Do([] { GameTestbed::Click(IDC_NEW_GAME); });
                bed.Do([] { Spell(kOther); });
                bed.Do([&bed] {
                    // Yes to the question whether LEWRBF is a word adds it to the list, and that
                    // is what makes closing ask about saving.
                    bed.shell.QueueAnswer(IDYES);
                    GameTestbed::Click(IDC_ENTER);
                });
            }
            bed.Do([&bed, way] {
                // Queued in every run, though without an addition no question should come up to
                // use it.
                bed.shell.QueueAnswer(IDNO);
                way.end();
            });
            EXPECT_EQ(RunGame(bed), IDOK);
            // Only the last box matters, as the added word has already brought up its own question
            // and the congratulations. The test for empty comes first because back() needs an
            // element.
            const bool asked = !bed.shell.boxes.empty() && bed.shell.boxes.back().text == kSaveQuestion;
            EXPECT_EQ(asked, addWord);
            ASSERT_FALSE(bed.helpCalls.empty());
            EXPECT_EQ(bed.helpCalls.back().command, HELP_QUIT);
            // Lower case and the bare line feed are still there; a save would have turned them
            // into "KEYPAD\r\n".
            EXPECT_EQ(bed.drive.ReadFile("dialwd.dat"), "keypad\n") << "answered No: nothing is written";
        }
    }
}

TEST(GameDlgTest, CancelWithoutTheEscapeKeyEndsTheGameAsExitDoes)
{
    GameTestbed bed("keypad\n");
    // Posts the command directly, with no key pressed, to tell a cancel command apart from the
    // Escape key. The dialog must then end with IDOK, not IDCANCEL.
    bed.Do([] { GameTestbed::Active()->PostMessage(WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(RunGame(bed), IDOK);
    ASSERT_FALSE(bed.helpCalls.empty());
    EXPECT_EQ(bed.helpCalls.back().command, HELP_QUIT);
}

TEST(GameDlgTest, TabVisitsTheEnabledButtonsInTemplateOrder)
{
    GameTestbed bed("keypad\n");
    std::vector<int> visited;
    // Five rounds for four enabled buttons: the fifth entry shows the focus wrapping back to New
    // Game.
    for (int i = 0; i < 5; ++i) {
        bed.Do([&visited] {
            // Notes the focus before pressing Tab, so the first entry is the control that has the
            // focus when the dialog opens.
            visited.push_back(CWnd::GetFocus()->GetDlgCtrlID());
            GameTestbed::Press(VK_TAB);
        });
    }
    bed.Do([] { GameTestbed::Click(IDOK); });
    RunGame(bed);
    EXPECT_EQ(visited, (std::vector<int>{IDC_NEW_GAME, IDC_HELP, IDC_ABOUT, IDOK, IDC_NEW_GAME}));
}

TEST(GameDlgTest, HelpButtonAndF1AskForTheHelpTopics)
{
    GameTestbed bed("keypad\n");
    bed.Do([] { GameTestbed::Click(IDC_HELP); });
    // Calls the input layer directly, because GameTestbed::Press can add only Alt.
    bed.Do([] { winlite::input::PressKey(VK_F1, winlite::kModShift); });
    bed.Do([] { winlite::input::PressKey(VK_F1, winlite::kModControl); });
    bed.Do([] { GameTestbed::Press(VK_F1); });
    bed.Do([&bed] {
        // The two calls come from the Help button and the plain F1.
        ASSERT_EQ(bed.helpCalls.size(), 2u) << "F1 with Shift or Ctrl is no help request";
        EXPECT_EQ(bed.helpCalls[0].command, HELP_FINDER);
        EXPECT_EQ(bed.helpCalls[1].command, HELP_FINDER);
        EXPECT_EQ(bed.helpCalls[0].helpFile, "C:\\DIALWD.HLP");
        GameTestbed::Click(IDOK);
    });
    RunGame(bed);
}

TEST(GameDlgTest, AboutOpensTheAboutBoxWhichEscapeCloses)
{
    GameTestbed bed("keypad\n");
    // Shared by reference among the steps and filled in by the first, as the dialog does not exist
    // until the run starts.
    CWnd* game = nullptr;
    bed.Do([&game] {
        game = GameTestbed::Active();
        GameTestbed::Click(IDC_ABOUT);
    });
    // Steps go on being served while the About box runs its own modal loop, and Active() now
    // answers that box.
    bed.Do([&game] {
        CWnd* about = GameTestbed::Active();
        ASSERT_NE(about, game);
        EXPECT_EQ(about->State().text, "About Dialword 2");
        EXPECT_FALSE(game->IsWindowEnabled()) << "the About box is modal over the game";
        EXPECT_EQ(game_testing::CompareWithReference(about, "about"), "");
        GameTestbed::Press(VK_F1);
    });
    bed.Do([&bed] {
        ASSERT_EQ(bed.helpCalls.size(), 1u) << "F1 in the About box asks for help too";
        GameTestbed::Press(VK_ESCAPE);
    });
    bed.Do([&game] {
        // The Escape that closed the About box must not reach the game, which is active again and
        // still open.
        EXPECT_EQ(GameTestbed::Active(), game);
        GameTestbed::Click(IDOK);
    });
    EXPECT_EQ(RunGame(bed), IDOK);
}

TEST(GameAppTest, RunsTheGameInGreyDialogsAndEndsTheProgramAfterIt)
{
    GameTestbed bed("keypad\n");
    bed.Do([] {
        const auto& palette = winlite::Desktop::Instance().Paint().Palette();
        EXPECT_EQ(palette.Get(winlite::paint::ColorRole::DialogBackground), winlite::paint::Color(192, 192, 192));
        EXPECT_EQ(palette.Get(winlite::paint::ColorRole::DialogText), winlite::paint::Color(0, 0, 0));
        EXPECT_EQ(GameTestbed::Active()->State().text, "Dialword 2");
        GameTestbed::Click(IDOK);
    });
    // Sets other colours first, so the greys checked in the step can come only from InitInstance
    // and not from an earlier test.
    theApp.SetDialogBkColor(RGB(1, 2, 3), RGB(4, 5, 6));
    // Starts as TRUE so that the FALSE expected below has to come from InitInstance.
    BOOL result = TRUE;
    // Uses Run directly, since InitInstance opens the game dialog itself and returns once it has
    // closed.
    bed.Run([&result] { result = theApp.InitInstance(); });
    EXPECT_EQ(result, FALSE) << "the framework must not enter its own loop";
}

TEST(GameAppTest, TheVersionIs2031)
{
    EXPECT_EQ(kDialwdVersion.fileVersion, (std::array<WORD, 4>{2, 0, 3, 1}));
    EXPECT_EQ(kDialwdVersion.productVersion, kDialwdVersion.fileVersion);
    EXPECT_EQ(kDialwdVersion.fileOS, 0x00040004u);
    EXPECT_EQ(kDialwdVersion.fileType, 1u);
    // Copied into string pairs so that the comparison covers the contents, the order and the
    // number of the entries.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const VersionText& text : kDialwdVersion.texts)
        texts.emplace_back(text.key, text.value);
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, std::string>>{
                         {"FileDescription", "Dialword Word Game"},
                         {"FileVersion", "2, 0, 3, 1"},
                         {"InternalName", "dialwd"},
                         {"OriginalFilename", "dialwd.exe"},
                         {"ProductVersion", "2, 0, 3, 1"}}));
}

}  // namespace
