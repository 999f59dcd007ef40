// The real dialwd program on an X display of its own under a window manager (openbox): what
// its windows tell the window manager, how a message box stays with the game, a game moved on
// the screen, a dense screen; and the program without any display. X is driven with xdotool
// and wmctrl and read back with xprop and xwininfo; the game is read through automation.

#include "automation/testing/ProgramDriver.h"
#include "automation/testing/XDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::ScreenRect;
using winlite::automation::WindowHandle;
using winlite::automation::WindowInfo;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::ProgramDriver;
using winlite::automation::testing::SameXWindow;
using winlite::automation::testing::XDesktop;
using winlite::automation::testing::XGeometry;

// The ids repeat those of the dialog templates. OK and Exit are both 1 because the game's Exit
// button carries IDOK.
constexpr int kOk = 1;
constexpr int kExit = 1;
constexpr int kAbout = 105;
constexpr int kNewGame = 107;
constexpr int kGiveUp = 108;

// The Motif hints as xprop shows them: flags (functions and decorations), the functions
// (move 4, minimize 8, maximize 16, close 32; resize 2 never), the decorations.
constexpr const char* kMainFrame = "0x3, 0x2c, 0x3a, 0x0, 0x0";
// The main frame without minimize: the functions lose 8 (0x2c to 0x24) and the decorations lose 32
// (0x3a to 0x1a).
constexpr const char* kModalFrame = "0x3, 0x24, 0x1a, 0x0, 0x0";

// Compares whole entries, so a longer name that merely contains the value does not count.
bool Lists(const std::vector<std::string>& values, const std::string& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Turns a rectangle in the layer's pixels into the X pixels expected at scale 2; the position
// doubles as well as the size.
XGeometry Doubled(const ScreenRect& r)
{
    return {r.x * 2, r.y * 2, r.width * 2, r.height * 2};
}

// The same at scale 1: only the type changes, so that the result can be compared with what the X
// server reports.
XGeometry AsGeometry(const ScreenRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

// Runs a private copy of the game on a desktop that each test creates itself. The desktop is a
// local of the test body and goes away before the fixture's members do, so a test calls Exit last,
// while the display still exists.
class GameOnADesktopTest : public ::testing::Test {
protected:
    // Needs a running desktop, whose environment tells the program which display to use. On return
    // the main window exists and its handle is in main.
    void StartGame(const XDesktop& desktop, const std::vector<std::string>& settings = {})
    {
        // Program and settings get folders of their own under the driver's folder, so a test
        // neither reads nor changes the user's configuration. The word file goes beside the
        // program, where the game looks for it.
        fs::create_directories(game.Folder() / "program");
        fs::create_directories(game.Folder() / "config");
        fs::copy_file(DIALWD_BINARY, game.Folder() / "program" / "dialwd");
        fs::copy_file(DIALWD_WORD_FILE, game.Folder() / "program" / "dialwd.dat");
        std::vector<std::string> environment = desktop.ProgramEnvironment();
        environment.push_back("XDG_CONFIG_HOME=" + (game.Folder() / "config").string());
        // In sanitizer builds, the X11 driver's system libraries keep memory until the end.
        environment.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
        // A test's own settings, such as WINLITE_SCALE=2, join the common entries here, before the
        // program starts.
        environment.insert(environment.end(), settings.begin(), settings.end());
        game.Start(game.Folder() / "program" / "dialwd", {}, environment);
        main = game.WaitForWindow("Dialword 2").handle;
    }

    // Asks the program anew at each call, so it gives the present place after a move and can be
    // used inside a poll.
    ScreenRect Place(WindowHandle window)
    {
        for (const WindowInfo& info : game.Windows())
            if (info.handle == window)
                return info.rect;
        // ASSERT cannot be used in a function that returns a value, so a missing window is
        // recorded as a failure and the test goes on with a default rectangle.
        ADD_FAILURE() << "no window " << window;
        return {};
    }

    // Leaves through the game's own Exit button and expects status 0; the program's error output
    // is shown if the status differs.
    void Exit()
    {
        game.Click(main, kExit);
        EXPECT_EQ(game.WaitForExit(), 0) << game.Errors();
    }

    ProgramDriver game;
    WindowHandle main = 0;
};

// Checks the main window first, then puts the About box and a message box through the same checks,
// since both must be modal dialogs owned by the game.
TEST_F(GameOnADesktopTest, ItsWindowsTellTheWindowManagerWhatTheirTemplatesSay)
{
    const XDesktop desktop(XDesktop::WindowManager::openbox);
    StartGame(desktop);
    const std::string xgame = desktop.WaitForXWindow("Dialword 2");
    ASSERT_FALSE(xgame.empty());
    EXPECT_EQ(desktop.Property(xgame, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL");
    // The main window has no owner; this is the text the test expects for an absent property.
    EXPECT_EQ(desktop.Property(xgame, "WM_TRANSIENT_FOR"), "not found.");
    EXPECT_EQ(desktop.Property(xgame, "_MOTIF_WM_HINTS"), kMainFrame);
    const auto gameActions = desktop.PropertyValues(xgame, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(Lists(gameActions, "_NET_WM_ACTION_MINIMIZE"));

    // A modal window of the game: the About box, then the message box of Give Up. (openbox
    // offers Minimize on every dialog whatever its hints say; it minimizes the game with it.)
    const auto checkModal = [&](const char* name, const std::string& window) {
        SCOPED_TRACE(name);
        // Leaves only the lambda, not the test, when the window was not found.
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(desktop.Property(window, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG");
        const std::string owner = desktop.Property(window, "WM_TRANSIENT_FOR");
        // The owner's id is the text after the last space. Without a space, rfind gives npos, and
        // npos + 1 wraps to 0, so the whole text is compared.
        EXPECT_TRUE(SameXWindow(owner.substr(owner.rfind(' ') + 1), xgame)) << owner;
        EXPECT_TRUE(Lists(desktop.PropertyValues(window, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
        EXPECT_EQ(desktop.Property(window, "_MOTIF_WM_HINTS"), kModalFrame);
        const auto actions = desktop.PropertyValues(window, "_NET_WM_ALLOWED_ACTIONS");
        for (const auto& ruled : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
            EXPECT_FALSE(Lists(actions, ruled)) << ruled;
    };
    for (const auto& ruled : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(Lists(gameActions, ruled)) << "the game: " << ruled;

    game.Click(main, kAbout);
    const WindowHandle about = game.WaitForWindow("About Dialword 2").handle;
    checkModal("the About box", desktop.WaitForXWindow("About Dialword 2"));
    game.Key(about, "Escape");
    // Waits until the key is handled, so the About box is gone before the next click on the game.
    game.Idle();

    // Give Up starts disabled in the template, so a game has to be under way before it can be
    // clicked.
    game.Click(main, kNewGame);
    game.Idle();
    game.Click(main, kGiveUp);
    const auto box = game.WaitForMessageBox();
    // The box has the same title as the game; passing the game's window lets the search tell the
    // two apart.
    checkModal("the message box", desktop.WaitForXWindow("Dialword 2", xgame));
    game.Click(box.window.handle, kOk);
    game.Idle();
    Exit();
}

// The box must stay on top and keep the keyboard through a click on its disabled owner, then
// follow that owner into the minimized state and back.
TEST_F(GameOnADesktopTest, AMessageBoxStaysAboveTheGameWhenTheGameIsClickedMinimizedAndRestored)
{
    const XDesktop desktop(XDesktop::WindowManager::openbox);
    StartGame(desktop);
    const std::string xgame = desktop.WaitForXWindow("Dialword 2");
    game.Click(main, kNewGame);
    game.Idle();
    game.Click(main, kGiveUp);
    const auto box = game.WaitForMessageBox();
    const std::string xbox = desktop.WaitForXWindow("Dialword 2", xgame);
    ASSERT_FALSE(xbox.empty());
    // The stacking list runs from bottom to top, so its last entry is the topmost window. An empty
    // list counts as not yet, and the poll tries again.
    const auto boxOnTop = [&] {
        const auto stacking = desktop.PropertyValues("root", "_NET_CLIENT_LIST_STACKING");
        return !stacking.empty() && SameXWindow(stacking.back().substr(stacking.back().rfind(' ') + 1), xbox);
    };
    // The tool's output ends in a newline, which is cut off before the ids are compared.
    const auto boxHasTheKeyboard = [&] {
        std::string active = desktop.Xdotool({"getactivewindow"}).output;
        return SameXWindow(active.substr(0, active.find('\n')), xbox);
    };
    // Sets the starting point: without it, a box that was never on top would be blamed on the
    // click below.
    EXPECT_TRUE(PollUntil(boxOnTop)) << "before the click";

    // A click on the disabled game.
    const XGeometry place = desktop.Geometry(xgame);
    // A real pointer click, 20 pixels in from the game's corner, so it passes through the X server
    // and the window manager instead of the automation.
    desktop.Xdotool({"mousemove", std::to_string(place.x + 20), std::to_string(place.y + 20), "click", "1"});
    EXPECT_TRUE(PollUntil(boxOnTop)) << "a click on the game hid the box";
    EXPECT_TRUE(PollUntil(boxHasTheKeyboard)) << "the box lost the keyboard to the disabled game";

    const auto state = [&](const std::string& window) { return desktop.Property(window, "WM_STATE"); };
    const auto iconic = [&](const std::string& window) {
        // The window manager acts in its own time, so the state is polled, not read once.
        return PollUntil([&] { return state(window).find("Iconic") != std::string::npos; });
    };
    const auto normal = [&](const std::string& window) {
        return PollUntil([&] { return state(window).find("Normal") != std::string::npos; });
    };
    // Only the game is minimized here; the box has to follow by itself.
    desktop.Xdotool({"windowminimize", xgame});
    EXPECT_TRUE(iconic(xgame)) << "the game was not minimized";
    EXPECT_TRUE(iconic(xbox)) << "the box stayed when the game was minimized";
    // With -i the window is named by its id, not its title, which the box shares. Again only the
    // game is asked for.
    desktop.Wmctrl({"-i", "-a", xgame});
    EXPECT_TRUE(normal(xgame)) << "the game did not come back";
    EXPECT_TRUE(normal(xbox)) << "the box did not come back with the game";
    EXPECT_TRUE(PollUntil(boxOnTop)) << "the box came back behind the game";

    game.Click(box.window.handle, kOk);
    game.Idle();
    // The owner was disabled while the box was open; closing the box must enable it again.
    EXPECT_TRUE(game.Control(main, kNewGame).enabled) << "the game takes input again";
    Exit();
}

// The window manager moves the game without the program asking, so the program has to notice the
// move and use the new place to centre its About box.
TEST_F(GameOnADesktopTest, AMovedGameIsFoundAtItsNewPlaceAndCentresItsAboutBoxThere)
{
    const XDesktop desktop(XDesktop::WindowManager::openbox);
    StartGame(desktop);
    const std::string xgame = desktop.WaitForXWindow("Dialword 2");
    EXPECT_TRUE(PollUntil([&] { return AsGeometry(Place(main)) == desktop.Geometry(xgame); }))
        << "the layer places the game where the X server shows it";

    desktop.Xdotool({"windowmove", xgame, "100", "60"});
    // The two places agreed before the move as well, so agreement alone could pass at once. The
    // bound on x waits for the move itself, without asking for exactly 100.
    EXPECT_TRUE(PollUntil([&] { return desktop.Geometry(xgame).x < 200 && AsGeometry(Place(main)) == desktop.Geometry(xgame); }))
        << "the move was not noticed: the layer has the game at " << Place(main).x << "," << Place(main).y;

    game.Click(main, kAbout);
    const WindowHandle about = game.WaitForWindow("About Dialword 2").handle;
    const ScreenRect g = Place(main);
    const ScreenRect a = Place(about);
    // Centres are compared by whole halves. With widths of 562 and 290, the About box starts 281 -
    // 145 = 136 pixels right of the game's left edge.
    EXPECT_EQ(a.x + a.width / 2, g.x + g.width / 2);
    EXPECT_EQ(a.y + a.height / 2, g.y + g.height / 2);
    const std::string xabout = desktop.WaitForXWindow("About Dialword 2");
    // The centring above used the layer's own figures; this checks that the X server shows the box
    // there too.
    EXPECT_TRUE(PollUntil([&] { return desktop.Geometry(xabout) == AsGeometry(a); }))
        << "the About box stands at " << desktop.Geometry(xabout).x << "," << desktop.Geometry(xabout).y;
    game.Key(about, "Escape");
    game.Idle();
    Exit();
}

// The width and height in a PNG file's header.
std::pair<int, int> PngSize(const fs::path& path)
{
    // A PNG file holds an 8-byte signature, a 4-byte length and the 4-byte IHDR type, then width
    // at 16 and height at 20. If the file cannot be read, the zeroed buffer gives 0 by 0.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // Numbers are big-endian: bytes 0, 0, 2, 50 give 2 * 256 + 50 = 562.
    const auto number = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {number(16), number(20)};
}

// One way to reach scale 2: through arguments to the X server, through the program's environment,
// or both.
struct DenseScreen {
    const char* name;
    std::vector<std::string> serverArguments;
    std::vector<std::string> settings;
};

// GoogleTest finds this by the argument's type and prints the case's name in failures.
void PrintTo(const DenseScreen& screen, std::ostream* out)
{
    *out << screen.name;
}

class GameOnADenseScreenTest : public GameOnADesktopTest, public ::testing::WithParamInterface<DenseScreen> {};

// The program keeps working in its own pixels while the screen shows twice as many, so sizes from
// automation stay the same and those from X double.
TEST_P(GameOnADenseScreenTest, WindowsShowAtTwiceTheirSizeAndAClickLandsOnTheControlUnderIt)
{
    // The doubled game is 1124 by 684, so this screen leaves room for all of it.
    const XDesktop desktop(XDesktop::WindowManager::openbox, "1600x1200x24", GetParam().serverArguments);
    StartGame(desktop, GetParam().settings);
    const std::string xgame = desktop.WaitForXWindow("Dialword 2");
    const ScreenRect place = Place(main);
    // The template's 281 by 171 units at two pixels each, unaffected by the scale.
    EXPECT_EQ(place.width, 562);
    EXPECT_EQ(place.height, 342);
    EXPECT_TRUE(PollUntil([&] { return desktop.Geometry(xgame) == Doubled(Place(main)); }))
        << "the game stands at " << desktop.Geometry(xgame).x << "," << desktop.Geometry(xgame).y << " "
        << desktop.Geometry(xgame).width << "x" << desktop.Geometry(xgame).height;
    const fs::path shot = game.Folder() / "game.png";
    game.Shot(main, shot);
    EXPECT_EQ(PngSize(shot), std::make_pair(562, 342)) << "a shot is in the layer's pixels";

    // A click on the screen in the middle of where the About button is shown.
    const ScreenRect button = game.Control(main, kAbout).rect;
    const XGeometry shown = desktop.Geometry(xgame);
    // The middle in X pixels is (x + width / 2) * 2, written as x * 2 + width to avoid halving. A
    // button at 328 and 72 wide gives 728.
    desktop.Xdotool({"mousemove", std::to_string(shown.x + button.x * 2 + button.width),
                     std::to_string(shown.y + button.y * 2 + button.height), "click", "1"});
    const WindowHandle about = game.WaitForWindow("About Dialword 2").handle;
    // Again two pixels for each template unit: 145 by 174 becomes 290 by 348.
    EXPECT_EQ(Place(about).width, 290);
    EXPECT_EQ(Place(about).height, 348);
    const std::string xabout = desktop.WaitForXWindow("About Dialword 2");
    EXPECT_TRUE(PollUntil([&] { return desktop.Geometry(xabout) == Doubled(Place(about)); }));
    game.Key(about, "Escape");
    game.Idle();
    Exit();
}

// All cases must end at scale 2; 192 dots per inch is twice the usual 96. The names become part of
// the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Scales, GameOnADenseScreenTest,
                         ::testing::Values(DenseScreen{"WinliteScale2", {}, {"WINLITE_SCALE=2"}},
                                           DenseScreen{"Dpi192", {"-dpi", "192"}, {}},
                                           // A factor out of range counts for nothing: the display's density decides.
                                           DenseScreen{"Dpi192WithAScaleOutOfRange", {"-dpi", "192"}, {"WINLITE_SCALE=9"}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
