// The real dialwd program, started from a temporary program folder without a display and
// driven through its automation socket with uictl, as a player would drive it.

#include "dos/Drives.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One line of `windows` or `controls`: eight fields, the last quoted.
struct Line {
    std::vector<std::string> fields;
    std::string text;

    int Id() const { return std::stoi(fields.at(0)); }
    const std::string& Class() const { return fields.at(1); }
    bool Flag(std::size_t i) const { return fields.at(i) == "1"; }
};

std::string Unescape(const std::string& quoted)
{
    std::string text;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] != '\\' || i + 2 >= quoted.size()) {
            text += quoted[i];
            continue;
        }
        const char next = quoted[++i];
        if (next == 'n')
            text += '\n';
        else if (next == 't')
            text += '\t';
        else if (next == 'x' && i + 2 < quoted.size()) {
            text += static_cast<char>(std::stoi(quoted.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            text += next;
    }
    return text;
}

std::vector<Line> ParseLines(const std::string& output)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string row = output.substr(start, end - start);
        start = end + 1;
        const std::size_t quote = row.find('"');
        if (quote == std::string::npos)
            continue;
        Line line;
        std::size_t at = 0;
        while (at < quote) {
            const std::size_t space = row.find(' ', at);
            if (space > at && space <= quote)
                line.fields.push_back(row.substr(at, space - at));
            at = space + 1;
        }
        line.text = Unescape(row.substr(quote));
        lines.push_back(std::move(line));
    }
    return lines;
}

// A child process with its standard output read to the end.
struct Result {
    int status = -1;
    std::string output;
};

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            int outputFd)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    for (const std::string& variable : extraEnvironment)
        environment.push_back(variable);
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

Result RunProgram(const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t pid = Spawn(arguments, {}, pipeFds[1]);
    close(pipeFds[1]);
    Result result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    if (pid > 0)
        waitpid(pid, &result.status, 0);
    return result;
}

// Waits for a process to end; its exit status, or none when it was still running.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/dialwd-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_program = m_root / "program";
        fs::create_directories(m_program);
        fs::create_directories(m_root / "config");
        fs::copy_file(DIALWD_BINARY, m_program / "dialwd");
        fs::copy_file(DIALWD_HELP_FILE, m_program / "dialwd.hlp");
        m_socket = (m_root / "automation").string();
        fs::create_directories(GAME_TEST_OUTPUT_DIR);
    }

    void TearDown() override
    {
        if (m_pid > 0 && !WaitForExit(m_pid, 0ms)) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        fs::remove_all(m_root);
    }

    void StartGame()
    {
        m_pid = Spawn({(m_program / "dialwd").string()},
                      {"SDL_VIDEODRIVER=offscreen", "WINLITE_AUTOMATION=" + m_socket,
                       "XDG_CONFIG_HOME=" + (m_root / "config").string()},
                      -1);
        ASSERT_GT(m_pid, 0);
    }

    // Sends requests to the game (or, with socketSuffix "-help", to its help viewer).
    std::string Ask(const std::vector<std::string>& requests, const std::string& socketSuffix = "")
    {
        std::vector<std::string> arguments = {WINLITE_UICTL_BINARY, m_socket + socketSuffix};
        arguments.insert(arguments.end(), requests.begin(), requests.end());
        const Result result = RunProgram(arguments);
        EXPECT_EQ(result.status, 0) << "uictl " << requests.front() << ": " << result.output;
        return result.output;
    }
    bool WaitForWindow(const std::string& caption, const std::string& socketSuffix = "")
    {
        return RunProgram({WINLITE_UICTL_BINARY, m_socket + socketSuffix, "--wait-window", caption, "10"}).status == 0;
    }
    std::vector<Line> Windows(const std::string& socketSuffix = "") { return ParseLines(Ask({"windows"}, socketSuffix)); }
    std::optional<Line> WindowOfClass(const std::string& className)
    {
        for (const Line& window : Windows())
            if (window.Class() == className)
                return window;
        return std::nullopt;
    }
    std::vector<Line> Controls(int handle) { return ParseLines(Ask({"controls " + std::to_string(handle)})); }
    std::optional<Line> Control(int handle, int id)
    {
        for (const Line& control : Controls(handle))
            if (control.Id() == id)
                return control;
        return std::nullopt;
    }
    std::string TextOf(int handle, int id)
    {
        const auto control = Control(handle, id);
        return control ? control->text : "(no control)";
    }
    // The one message box now open: its text; it is then closed with `button`. When that
    // ends the program, nothing more is asked.
    std::string AnswerMessageBox(int button, const std::string& shotName = "", bool programEnds = false)
    {
        for (int i = 0; i < 100 && !WindowOfClass("messagebox"); ++i)
            std::this_thread::sleep_for(50ms);
        const auto box = WindowOfClass("messagebox");
        if (!box) {
            ADD_FAILURE() << "no message box";
            return {};
        }
        EXPECT_EQ(box->text, "Dialword 2") << "every message box is captioned with the program's title";
        std::string text;
        for (const Line& control : Controls(box->Id()))
            if (control.Class() == "static")
                text = control.text;
        const std::string handle = std::to_string(box->Id());
        if (!shotName.empty())
            Ask({"shot " + handle + " " + Shot(shotName)});
        if (programEnds)
            Ask({"click " + handle + " " + std::to_string(button)});
        else
            Ask({"click " + handle + " " + std::to_string(button), "idle"});
        return text;
    }
    static std::string Shot(const std::string& name) { return std::string(GAME_TEST_OUTPUT_DIR) + "/" + name; }
    std::string Click(int handle, int id) { return "click " + std::to_string(handle) + " " + std::to_string(id); }

    fs::path m_root;
    fs::path m_program;
    std::string m_socket;
    pid_t m_pid = -1;
};

TEST_F(EndToEndTest, PlaysAWinAndAGiveUpOpensAboutAndHelpAndExits)
{
    std::ofstream(m_program / "dialwd.dat") << "keypad\n";
    StartGame();
    ASSERT_TRUE(WaitForWindow("Dialword 2"));
    const auto game = WindowOfClass("dialog");
    ASSERT_TRUE(game);
    const int h = game->Id();
    const std::string handle = std::to_string(h);
    Ask({"idle", "shot " + handle + " " + Shot("e2e-idle.png")});
    EXPECT_TRUE(Control(h, 107)->Flag(2)) << "New Game is enabled";
    EXPECT_FALSE(Control(h, 104)->Flag(2)) << "Enter is disabled";

    // KEYPAD: K, E, Y, P, A and D are the 2nd, 2nd, 3rd, 1st, 1st and 1st letters of their keys.
    Ask({Click(h, 107), "idle"});
    const int clicks[] = {2, 2, 3, 1, 1, 1};
    std::vector<std::string> spelling;
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < clicks[i]; ++c)
            spelling.push_back(Click(h, 201 + i));
    spelling.push_back("idle");
    Ask(spelling);
    EXPECT_EQ(TextOf(h, 204), "IDB_6");
    EXPECT_EQ(TextOf(h, 222), "Y");
    EXPECT_FALSE(Control(h, 207)->Flag(3)) << "the seventh key is hidden";
    // The clock ticks once a second; after a tick of this game both times show.
    for (int i = 0; i < 100 && TextOf(h, 112).empty(); ++i)
        std::this_thread::sleep_for(50ms);
    const std::string clock = TextOf(h, 113);
    EXPECT_EQ(clock.size(), 8u) << clock;
    EXPECT_EQ(TextOf(h, 112).substr(0, 6), "00:00:");
    Ask({"shot " + handle + " " + Shot("e2e-playing.png"), "key " + handle + " Return", "idle"});
    EXPECT_EQ(AnswerMessageBox(1, "e2e-message107.png"), "Congratulations!  You solved the puzzle!");
    EXPECT_EQ(TextOf(h, 109), "1");
    EXPECT_EQ(TextOf(h, 110), "1");
    EXPECT_EQ(TextOf(h, 111), "100");
    EXPECT_TRUE(Control(h, 104)->Flag(4)) << "Enter has the focus";

    Ask({Click(h, 107), "idle", Click(h, 108), "idle"});
    EXPECT_EQ(AnswerMessageBox(1), "The word was \"KEYPAD\".  Better luck next time.");
    EXPECT_EQ(TextOf(h, 225), "D");
    EXPECT_EQ(TextOf(h, 109), "2");
    EXPECT_EQ(TextOf(h, 111), "50");

    Ask({Click(h, 105), "idle"});
    ASSERT_TRUE(WaitForWindow("About Dialword 2"));
    for (const Line& window : Windows()) {
        if (window.text == "About Dialword 2")
            Ask({"shot " + std::to_string(window.Id()) + " " + Shot("e2e-about.png"),
                 "key " + std::to_string(window.Id()) + " Escape", "idle"});
    }
    EXPECT_EQ(Windows().size(), 1u) << "Escape closed the About box";

    Ask({Click(h, 106), "idle"});
    ASSERT_TRUE(WaitForWindow("Help Topics: Dialword 2 Help", "-help"));
    const auto viewer = Windows("-help").at(0);
    Ask({"idle", "shot " + std::to_string(viewer.Id()) + " " + Shot("e2e-help.png")}, "-help");

    Ask({Click(h, 1)});
    EXPECT_EQ(WaitForExit(m_pid, 10s), 0);
    m_pid = -1;
    bool viewerClosed = false;
    for (int i = 0; i < 200 && !viewerClosed; ++i) {
        viewerClosed = !fs::exists(m_socket + "-help");
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(viewerClosed) << "the help viewer was told to close on exit";
}

TEST_F(EndToEndTest, AMissingWordFileIsNamedInFullAndEndsTheProgramWithStatusOne)
{
    StartGame();
    ASSERT_TRUE(WaitForWindow("Dialword 2"));
    setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    const std::string wordFile = winlite::dos::ToDosPath((m_program / "dialwd.dat").string());
    ASSERT_FALSE(wordFile.empty());
    EXPECT_EQ(AnswerMessageBox(1, "", true), "Cannot read dictionary file " + wordFile + ".");
    EXPECT_EQ(WaitForExit(m_pid, 10s), 1);
    m_pid = -1;
}

}  // namespace
