// The whole installation of the game from its distribution folder: the real setup program,
// driven through its automation socket as a user would, with a real progman serving the
// group commands, all in a private desktop session with C: on a fresh folder. The installed
// game is then started from the menu entry that progman wrote, plays a game and opens its
// help with the viewer that was installed beside it.

#include "automation/testing/ProgramDriver.h"
#include "automation/testing/XDesktop.h"
#include "dde/testing/PrivateSession.h"
#include "dde/testing/ServiceProcess.h"
#include "paint/Bitmap.h"
#include "paint/Canvas.h"
#include "paint/Png.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::ControlInfo;
using winlite::automation::WindowHandle;
using winlite::automation::WindowInfo;
using winlite::automation::testing::AutomationSession;
using winlite::automation::testing::ChildProcess;
using winlite::automation::testing::MessageBoxInfo;
using winlite::automation::testing::Poll;
using winlite::automation::testing::ProcessOptions;
using winlite::automation::testing::ProgramDriver;
using winlite::automation::testing::ReadFile;
using winlite::automation::testing::RunToEnd;
using winlite::automation::testing::XDesktop;

constexpr const char* kCaption = "Dialword 2 Setup";
constexpr int kOk = 1;
constexpr int kYes = 6;
// The installer's controls.
constexpr int kSetupButton = 1000;
constexpr int kRequirementsButton = 1001;
constexpr int kDescriptionButton = 1002;
constexpr int kDirectoryEntry = 1001;
constexpr int kDriveList = 1005;
constexpr int kProgress = 1006;
constexpr int kQuestionText = 1013;
constexpr int kYesToAll = 1012;
// The game's controls: New Game, Help, the first key and the label above it.
constexpr int kNewGame = 107;
constexpr int kHelp = 106;
constexpr int kFirstKey = 201;
constexpr int kFirstLabel = 220;

// A program that another one started and left running (the desktop's launcher does): its
// executable, and its end. It is ended if it still runs when the test is done with it.
class LaunchedProgram {
public:
    explicit LaunchedProgram(int pid) : m_pid(pid) {}
    ~LaunchedProgram() { winlite::testing::TerminateProcess(m_pid); }
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    fs::path Executable() const
    {
        std::error_code error;
        return fs::read_symlink("/proc/" + std::to_string(m_pid) + "/exe", error);
    }
    bool WaitForEnd() const { return Poll([&] { return winlite::testing::ProcessHasEnded(m_pid); }); }

private:
    int m_pid;
};

std::string TestOutput(const std::string& name)
{
    fs::create_directories(SETUP_TEST_OUTPUT_DIR);
    return std::string(SETUP_TEST_OUTPUT_DIR) + "/" + name;
}

// What the installed game's menu entry says.
struct MenuEntry {
    fs::path file;
    std::map<std::string, std::string> values;
};

// The value of a Desktop Entry string with its escapes undone.
std::string Unescaped(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return out;
}

// The program of an Exec value: the first argument, quoted or not.
std::string ExecProgram(const std::string& exec)
{
    if (exec.empty() || exec[0] != '"')
        return exec.substr(0, exec.find(' '));
    std::string program;
    for (std::size_t i = 1; i < exec.size() && exec[i] != '"'; ++i)
        program += exec[i] == '\\' && i + 1 < exec.size() ? exec[++i] : exec[i];
    return program;
}

class InstallationEndToEnd : public testing::Test {
protected:
    InstallationEndToEnd()
    {
        fs::create_directories(Drive());
        fs::create_directories(session.ConfigHome() + "/winlite");
        std::ofstream(session.ConfigHome() + "/winlite/drives") << "C=" << Drive().string() << "\nZ=/\n";
    }

    fs::path Drive() const { return fs::path(session.Root()) / "drive"; }
    fs::path Installed() const { return Drive() / "DIALWD2"; }

    void StartProgman()
    {
        progman.emplace(std::vector<std::string>{PROGMAN_PROGRAM});
        ASSERT_TRUE(progman->WaitUntilServing("PROGMAN"));
    }

    // The window of the installer that has a control of this id, once there is one.
    static WindowInfo WaitForDialogWith(AutomationSession& program, int id)
    {
        const auto found = Poll([&]() -> std::optional<WindowInfo> {
            for (const WindowInfo& window : program.Windows()) {
                if (window.className != "dialog")
                    continue;
                const auto controls = program.Controls(window.handle);
                if (std::any_of(controls.begin(), controls.end(), [&](const ControlInfo& c) { return c.id == id; }))
                    return window;
            }
            return std::nullopt;
        });
        if (!found)
            throw std::runtime_error("no dialog with control " + std::to_string(id) + " appeared");
        return *found;
    }

    // The message box now open: saved, then closed with `button`; answers its text.
    std::string Answer(AutomationSession& program, const std::string& shot, int button = kOk)
    {
        const MessageBoxInfo box = program.WaitForMessageBox();
        EXPECT_EQ(box.window.caption, kCaption) << box.text;
        SaveShot(program, box.window.handle, shot);
        program.Click(box.window.handle, button);
        program.Idle();
        return box.text;
    }

    // Saves the window's picture as `name` in the test output, and the whole screen beside it
    // when the run is on a real display.
    void SaveShot(AutomationSession& program, WindowHandle window, const std::string& name)
    {
        program.Shot(window, TestOutput(shotPrefix + "-" + name + ".png"));
        if (screen) {
            EXPECT_TRUE(screen->SaveScreen(TestOutput(shotPrefix + "-screen-" + name + ".png"))) << name;
        }
    }

    // The whole installation: a first run that fails on the last file (a folder stands where
    // the help viewer goes) and is taken back as the user answers, then a run that installs.
    // `onMainDialog` is called once the program shows its main dialog; `close`, when given,
    // ends the program in place of its Exit button.
    void Install(const std::vector<std::string>& environment, const std::function<void()>& onMainDialog = {},
                 const std::function<void()>& close = {})
    {
        fs::create_directories(Installed() / "WINLITE-HELP");
        ProgramDriver setup;
        setup.Start(fs::path(SETUP_DIST_DIR) / "setup", {}, environment);
        const WindowHandle main = setup.WaitForWindow(kCaption).handle;
        setup.Idle();
        if (onMainDialog)
            onMainDialog();
        SaveShot(setup, main, "01-main");
        EXPECT_NE(setup.Text(main, 1003).find("Welcome to Dialword 2"), std::string::npos);

        setup.Click(main, kDescriptionButton);
        EXPECT_NE(Answer(setup, "02-description").find("telephone keys"), std::string::npos);
        setup.Click(main, kRequirementsButton);
        EXPECT_NE(Answer(setup, "03-requirements").find("free disk space"), std::string::npos);

        setup.Click(main, kSetupButton);
        WindowInfo directory = WaitForDialogWith(setup, kDriveList);
        setup.Idle();
        EXPECT_EQ(directory.caption, kCaption);
        EXPECT_EQ(setup.Text(directory.handle, kDirectoryEntry), "DIALWD2");
        EXPECT_EQ(setup.Text(directory.handle, kDriveList), "C:\\");
        SaveShot(setup, directory.handle, "04-directory");
        setup.Click(directory.handle, kOk);

        // The copy dialog waits under the message of the file it could not write.
        const MessageBoxInfo failure = setup.WaitForMessageBox();
        const WindowInfo copy = WaitForDialogWith(setup, kProgress);
        EXPECT_EQ(setup.Text(copy.handle, kProgress), "Copying file 4 of 4...");
        SaveShot(setup, copy.handle, "05-copy");
        EXPECT_EQ(failure.text, "Error:  Cannot open destination file C:\\DIALWD2\\WINLITE-HELP.");
        Answer(setup, "06-cannot-open");
        EXPECT_EQ(Answer(setup, "07-copy-failed").substr(0, 38), "Error:  Could not uncompress and copy ");
        EXPECT_EQ(Answer(setup, "08-rollback"), "Setup will now remove the files and directory that were created.");

        const WindowInfo question = WaitForDialogWith(setup, kYesToAll);
        setup.Idle();
        EXPECT_EQ(setup.Text(question.handle, kQuestionText), "Remove C:\\DIALWD2\\DIALWD?");
        SaveShot(setup, question.handle, "09-question");
        setup.Click(question.handle, kYesToAll);
        setup.Idle();
        EXPECT_EQ(Answer(setup, "10-remove-directory", kYes), "Remove directory C:\\DIALWD2?");
        EXPECT_EQ(std::distance(fs::directory_iterator(Installed()), fs::directory_iterator()), 1)
            << "the three files written are gone; the folder in the way stays, and so the directory";

        // The user takes the folder away and runs Setup again in the same main dialog.
        fs::remove(Installed() / "WINLITE-HELP");
        setup.Click(main, kSetupButton);
        directory = WaitForDialogWith(setup, kDriveList);
        setup.Idle();
        setup.Click(directory.handle, kOk);
        EXPECT_EQ(Answer(setup, "11-installed"), "Program successfully installed.");
        SaveShot(setup, main, "12-main-after");
        if (close)
            close();
        else
            setup.Click(main, kOk);
        EXPECT_EQ(setup.WaitForExit(), 0) << setup.Errors();
    }

    // The one menu entry that progman wrote for the game.
    MenuEntry GameMenuEntry() const
    {
        std::vector<fs::path> entries;
        for (const auto& file : fs::directory_iterator(session.DataHome() + "/applications"))
            entries.push_back(file.path());
        EXPECT_EQ(entries.size(), 1u);
        MenuEntry entry;
        if (entries.empty())
            return entry;
        entry.file = entries.front();
        std::istringstream lines(ReadFile(entry.file));
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos)
                entry.values[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return entry;
    }

    // Wins a game of the running dialwd: the word list holds a word for whatever keys it
    // shows, and each label steps to its letter by clicks on its key.
    static void WinAGame(ProgramDriver& game, WindowHandle window)
    {
        game.Click(window, kNewGame);
        game.Idle();
        std::string digits;
        for (int i = 0; i < 10 && game.Control(window, kFirstKey + i).visible; ++i)
            digits += game.Text(window, kFirstKey + i).substr(4);  // "IDB_3"
        ASSERT_GE(digits.size(), 6u);
        const std::string groups[] = {"ABC", "DEF", "GHI", "JKL", "MNO", "PRS", "TUV", "WXY"};
        std::ifstream words(DIALWD_WORD_FILE);
        std::string word;
        const auto fits = [&](const std::string& w) {
            if (w.size() != digits.size())
                return false;
            for (std::size_t i = 0; i < w.size(); ++i)
                if (groups[digits[i] - '1'].find(w[i]) == std::string::npos)
                    return false;
            return true;
        };
        while (std::getline(words, word) && !fits(word.substr(0, word.find('\r')))) {
        }
        word = word.substr(0, word.find('\r'));
        ASSERT_TRUE(fits(word)) << "no word for the keys " << digits;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const std::size_t clicks = groups[digits[i] - '1'].find(word[i]) + 1;
            for (std::size_t c = 0; c < clicks; ++c)
                game.Click(window, kFirstKey + static_cast<int>(i));
        }
        game.Idle();
        EXPECT_EQ(game.Text(window, kFirstLabel), std::string(1, word[0]));
        game.Key(window, "Return");
        const MessageBoxInfo box = game.WaitForMessageBox();
        EXPECT_EQ(box.text, "Congratulations!  You solved the puzzle!") << word;
        game.Click(box.window.handle, kOk);
        game.Idle();
    }

    winlite::testing::PrivateSession session;
    std::optional<winlite::testing::ServiceProcess> progman;
    std::string shotPrefix = "install";
    const XDesktop* screen = nullptr;  // the real display the run is on, if any
};

TEST_F(InstallationEndToEnd, InstallsTheGameWhichStartsFromItsMenuEntryPlaysAndOpensItsHelp)
{
    StartProgman();
    Install({});

    for (const char* name : {"DIALWD", "DIALWD.DAT", "DIALWD.HLP", "WINLITE-HELP"})
        EXPECT_TRUE(fs::is_regular_file(Installed() / name)) << name;
    for (const char* program : {"DIALWD", "WINLITE-HELP"})
        EXPECT_TRUE(fs::status(Installed() / program).permissions() != fs::perms::none &&
                    (fs::status(Installed() / program).permissions() & fs::perms::owner_exec) != fs::perms::none)
            << program << " can be run";

    // The menu: the group's submenu (progman writes it once the group is quiet) and the game's
    // entry, which the desktop's checker accepts.
    const fs::path menus = session.ConfigHome() + "/menus/applications-merged";
    EXPECT_TRUE(Poll([&] {
        std::error_code none;
        return std::distance(fs::directory_iterator(menus, none), fs::directory_iterator()) == 1;
    }, 5s));
    const MenuEntry entry = GameMenuEntry();
    ASSERT_FALSE(entry.file.empty());
    EXPECT_EQ(entry.values.at("Name"), "Dialword 2");
    ProcessOptions validate;
    validate.arguments = {DESKTOP_FILE_VALIDATE, entry.file.string()};
    const auto validation = RunToEnd(validate, 10s);
    EXPECT_EQ(validation.status, 0) << validation.output;
    EXPECT_EQ(validation.output, "");
    const std::string program = ExecProgram(Unescaped(entry.values.at("Exec")));
    EXPECT_TRUE(fs::equivalent(program, Installed() / "DIALWD")) << program;

    // Its icon is the game's own.
    const fs::path iconFile = fs::path(session.DataHome()) / "icons/hicolor/32x32/apps" / (entry.values.at("Icon") + ".png");
    const auto icon = winlite::paint::LoadPng(iconFile);
    const std::string icoBytes = ReadFile(DIALWD_ICON);
    const auto gameIcon = winlite::paint::Bitmap::FromIco(
        std::vector<std::uint8_t>(icoBytes.begin(), icoBytes.end()));
    ASSERT_TRUE(icon) << iconFile;
    ASSERT_TRUE(gameIcon);
    int compared = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (gameIcon->GetPixel(x, y).IsTransparent())
                continue;
            ++compared;
            EXPECT_EQ(icon->GetPixel(x, y), gameIcon->GetPixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(compared, 200);

    // The game as the menu starts it: the desktop's launcher runs the entry, with no viewer of
    // the build to fall back on. The launcher does not wait for the game, which serves the
    // driver's socket as its own.
    ProgramDriver game;
    game.Start(GIO_PROGRAM, {"launch", entry.file.string()}, {"WINLITE_BUILD_HELP_VIEWER=0"});
    EXPECT_EQ(game.WaitForExit(), 0) << "the launcher: " << game.Errors();
    const WindowHandle window = game.WaitForWindow("Dialword 2").handle;
    const int pid = winlite::testing::ListeningPid(game.SocketPath());
    ASSERT_GT(pid, 0) << "the launched game serves the driver's socket";
    const LaunchedProgram launched(pid);
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(launched.Executable(), Installed() / "DIALWD", error)) << launched.Executable();
    game.Idle();
    WinAGame(game, window);
    game.Shot(window, TestOutput("install-game.png"));
    game.Click(window, kHelp);
    AutomationSession viewer(game.SocketPath() + "-help");
    const WindowInfo topics = viewer.WaitForWindow("Help Topics: Dialword 2 Help");
    viewer.Idle();
    viewer.Shot(topics.handle, TestOutput("install-help.png"));
    game.Click(window, kOk);
    EXPECT_TRUE(launched.WaitForEnd()) << "Exit ends the game";
    // The game's errors go where the launcher's do.
    EXPECT_EQ(game.Errors(), "");
}

TEST_F(InstallationEndToEnd, InstallsOnARealDisplayUnderAWindowManager)
{
    const XDesktop desktop(XDesktop::WindowManager::openbox);
    StartProgman();
    shotPrefix = "install-x11";
    screen = &desktop;
    std::vector<std::string> environment = desktop.ProgramEnvironment();
    // In sanitizer builds, the X11 driver's system libraries keep memory until the end.
    environment.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
    // The main dialog is a real window of the display, mapped by the window manager.
    std::string xmain;
    Install(
        environment,
        [&] {
            xmain = desktop.WaitForXWindow(kCaption);
            EXPECT_FALSE(xmain.empty()) << "no window \"" << kCaption << "\" on the display";
        },
        // The window manager's close request, as its close box sends it, ends the program.
        [&] {
            ASSERT_FALSE(xmain.empty());
            EXPECT_EQ(desktop.Wmctrl({"-i", "-c", xmain}).status, 0);
        });
    EXPECT_TRUE(fs::is_regular_file(Installed() / "DIALWD"));
    EXPECT_EQ(GameMenuEntry().values["Name"], "Dialword 2");
}

}  // namespace
