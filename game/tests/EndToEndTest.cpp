// The real dialwd program, started from a program folder of its own without a display and
// driven through its automation socket, as a player would drive it.

#include "automation/testing/ProgramDriver.h"
#include "automation/testing/Poll.h"
#include "dos/Drives.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::WindowHandle;
using winlite::automation::WindowInfo;
using winlite::automation::testing::AutomationSession;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::ProgramDriver;

constexpr int kOk = 1;

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(ProgramFolder());
        fs::create_directories(ConfigFolder());
        fs::copy_file(DIALWD_BINARY, ProgramFolder() / "dialwd");
        fs::copy_file(DIALWD_HELP_FILE, ProgramFolder() / "dialwd.hlp");
        fs::create_directories(GAME_TEST_OUTPUT_DIR);
    }

    fs::path ProgramFolder() const { return game.Folder() / "program"; }
    fs::path ConfigFolder() const { return game.Folder() / "config"; }

    void StartGame() { game.Start(ProgramFolder() / "dialwd", {}, {"XDG_CONFIG_HOME=" + ConfigFolder().string()}); }

    // The one message box now open: its text, once it is closed with OK. When that ends the
    // program, nothing more is asked.
    std::string AnswerMessageBox(const std::string& shotName = "", bool programEnds = false)
    {
        const auto box = game.WaitForMessageBox();
        EXPECT_EQ(box.window.caption, "Dialword 2") << "every message box is captioned with the program's title";
        if (!shotName.empty())
            game.Shot(box.window.handle, Shot(shotName));
        game.Click(box.window.handle, kOk);
        if (!programEnds)
            game.Idle();
        return box.text;
    }

    // Clicks and waits until the game has handled the click.
    void ClickAndSettle(WindowHandle window, int id)
    {
        game.Click(window, id);
        game.Idle();
    }

    static fs::path Shot(const std::string& name) { return fs::path(GAME_TEST_OUTPUT_DIR) / name; }

    ProgramDriver game;
};

TEST_F(EndToEndTest, PlaysAWinAndAGiveUpOpensAboutAndHelpAndExits)
{
    std::ofstream(ProgramFolder() / "dialwd.dat") << "keypad\n";
    StartGame();
    const WindowHandle h = game.WaitForWindow("Dialword 2").handle;
    game.Idle();
    game.Shot(h, Shot("e2e-idle.png"));
    EXPECT_TRUE(game.Control(h, 107).enabled) << "New Game is enabled";
    EXPECT_FALSE(game.Control(h, 104).enabled) << "Enter is disabled";

    // KEYPAD: K, E, Y, P, A and D are the 2nd, 2nd, 3rd, 1st, 1st and 1st letters of their keys.
    ClickAndSettle(h, 107);
    const int clicks[] = {2, 2, 3, 1, 1, 1};
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < clicks[i]; ++c)
            game.Click(h, 201 + i);
    game.Idle();
    EXPECT_EQ(game.Text(h, 204), "IDB_6");
    EXPECT_EQ(game.Text(h, 222), "Y");
    EXPECT_FALSE(game.Control(h, 207).visible) << "the seventh key is hidden";
    // The clock ticks once a second; after a tick of this game both times show.
    PollUntil([&] { return !game.Text(h, 112).empty(); }, 5s);
    const std::string clock = game.Text(h, 113);
    EXPECT_EQ(clock.size(), 8u) << clock;
    EXPECT_EQ(game.Text(h, 112).substr(0, 6), "00:00:");
    game.Shot(h, Shot("e2e-playing.png"));
    game.Key(h, "Return");
    game.Idle();
    EXPECT_EQ(AnswerMessageBox("e2e-message107.png"), "Congratulations!  You solved the puzzle!");
    EXPECT_EQ(game.Text(h, 109), "1");
    EXPECT_EQ(game.Text(h, 110), "1");
    EXPECT_EQ(game.Text(h, 111), "100");
    EXPECT_TRUE(game.Control(h, 104).focused) << "Enter has the focus";

    ClickAndSettle(h, 107);
    ClickAndSettle(h, 108);
    EXPECT_EQ(AnswerMessageBox(), "The word was \"KEYPAD\".  Better luck next time.");
    EXPECT_EQ(game.Text(h, 225), "D");
    EXPECT_EQ(game.Text(h, 109), "2");
    EXPECT_EQ(game.Text(h, 111), "50");

    ClickAndSettle(h, 105);
    const WindowInfo about = game.WaitForWindow("About Dialword 2");
    game.Shot(about.handle, Shot("e2e-about.png"));
    game.Key(about.handle, "Escape");
    game.Idle();
    EXPECT_EQ(game.Windows().size(), 1u) << "Escape closed the About box";

    ClickAndSettle(h, 106);
    AutomationSession viewer(game.SocketPath() + "-help");
    const WindowInfo topics = viewer.WaitForWindow("Help Topics: Dialword 2 Help");
    viewer.Idle();
    viewer.Shot(topics.handle, Shot("e2e-help.png"));

    game.Click(h, kOk);
    EXPECT_EQ(game.WaitForExit(), 0);
    EXPECT_TRUE(PollUntil([&] { return !fs::exists(viewer.SocketPath()); }))
        << "the help viewer was told to close on exit";
}

TEST_F(EndToEndTest, AMissingWordFileIsNamedInFullAndEndsTheProgramWithStatusOne)
{
    StartGame();
    game.WaitForWindow("Dialword 2");
    setenv("XDG_CONFIG_HOME", ConfigFolder().c_str(), 1);
    const std::string wordFile = winlite::dos::ToDosPath((ProgramFolder() / "dialwd.dat").string());
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_FALSE(wordFile.empty());
    EXPECT_EQ(AnswerMessageBox("", true), "Cannot read dictionary file " + wordFile + ".");
    EXPECT_EQ(game.WaitForExit(), 1);
}

// A quit request from the system ends the game in any state; the word the player added is
// saved without the question, as nobody is there to answer it.
TEST_F(EndToEndTest, AQuitRequestSavesTheAddedWordsAndEndsTheGameInAnyState)
{
    struct Case {
        const char* name;
        int signal;
        const char* open;  // what is open when the request comes
    };
    const Case cases[] = {
        {"SIGTERM over a message box", SIGTERM, "message box"},
        {"SIGINT over the About box", SIGINT, "about"},
        {"SIGHUP over the save question", SIGHUP, "save question"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(ProgramFolder() / "dialwd.dat") << "keypad\n";
        ProgramDriver run;
        run.Start(ProgramFolder() / "dialwd", {}, {"XDG_CONFIG_HOME=" + ConfigFolder().string()});
        const WindowHandle h = run.WaitForWindow("Dialword 2").handle;
        run.Idle();
        // LEYPAD: one more click on the first key than KEYPAD takes.
        run.Click(h, 107);
        run.Idle();
        const int clicks[] = {3, 2, 3, 1, 1, 1};
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < clicks[i]; ++k)
                run.Click(h, 201 + i);
        run.Key(h, "Return");
        run.Idle();
        const auto add = run.WaitForMessageBox();
        ASSERT_EQ(add.text, "\"LEYPAD\" was not found in the dictionary.  Is it really a word?");
        run.Click(add.window.handle, 6);  // Yes: the word goes into the dictionary
        run.Idle();
        const auto solved = run.WaitForMessageBox();
        run.Click(solved.window.handle, kOk);
        run.Idle();

        if (std::string(c.open) == "message box") {
            run.Click(h, 107);
            run.Idle();
            run.Click(h, 108);  // Give Up
            run.Idle();
            run.WaitForMessageBox();
        } else if (std::string(c.open) == "about") {
            run.Click(h, 105);
            run.WaitForWindow("About Dialword 2");
            run.Idle();
        } else {
            run.Click(h, kOk);
            EXPECT_EQ(run.WaitForMessageBox().text, "New words were added to the dictionary.  Save them?");
        }
        ASSERT_TRUE(run.Signal(c.signal));
        EXPECT_EQ(run.WaitForExit(), 0);
        std::ifstream words(ProgramFolder() / "dialwd.dat");
        std::stringstream saved;
        saved << words.rdbuf();
        EXPECT_NE(saved.str().find("LEYPAD"), std::string::npos) << saved.str();
        EXPECT_TRUE(saved.str().find("KEYPAD") != std::string::npos || saved.str().find("keypad") != std::string::npos)
            << saved.str();
    }
}

}  // namespace
