// progman as a process, spoken to over DDE on a private runtime folder.

#include "PrivateDesktop.h"
#include "base/UniqueFd.h"
#include "dde/Ddeml.h"
#include "dde/testing/ServiceProcess.h"
#include "progman/MenuEntries.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using winlite::testing::ServiceProcess;

// Every transaction below has a time-out, so it is synchronous and brings its result back as a
// return value; the callback has nothing to deliver.
HDDEDATA IgnoreCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

// A client as the installer is one: every execute in a conversation of its own.
class Client {
public:
    Client()
    {
        DdeInitialize(&m_instance, IgnoreCallback, APPCMD_CLIENTONLY, 0);
        m_service = DdeCreateStringHandle(m_instance, "PROGMAN", CP_WINANSI);
    }
    ~Client()
    {
        // The string handle belongs to the instance, so it is freed while the instance still
        // exists.
        DdeFreeStringHandle(m_instance, m_service);
        DdeUninitialize(m_instance);
    }
    // A copy would free the same handle and end the same instance twice.
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // False means either that no conversation came about or that the command was not acknowledged;
    // callers can't tell the two apart. Nothing but the instance and the service name outlives a
    // call, so one Client can go on after the server has been replaced.
    bool Execute(const std::string& text, const char* topic = "PROGMAN") const
    {
        HSZ topicHandle = DdeCreateStringHandle(m_instance, topic, CP_WINANSI);
        HCONV conversation = DdeConnect(m_instance, m_service, topicHandle, nullptr);
        bool accepted = false;
        if (conversation) {
            // The length counts the terminating null, which is part of the command's data. The
            // call blocks for up to 10000 ms, and a null result covers a refusal as well as a
            // time-out.
            accepted = DdeClientTransaction(reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1), conversation,
                                            nullptr, CF_TEXT, XTYP_EXECUTE, 10000, nullptr) != nullptr;
            DdeDisconnect(conversation);
        }
        DdeFreeStringHandle(m_instance, topicHandle);
        return accepted;
    }

private:
    // Has to be zero before DdeInitialize, which then makes a new instance instead of changing an
    // existing one.
    DWORD m_instance = 0;
    HSZ m_service = nullptr;
};

// A connection that says nothing, or half a frame, and stays open.
class SilentConnection {
public:
    SilentConnection(const std::string& socketPath, std::string_view firstBytes)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and the last byte is left out of the copy, so the path ends in a
        // null even when it is cut short.
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        // With empty firstBytes the write returns 0, which equals the size, so a connection that
        // sends nothing counts as connected.
        m_connected = connect(m_fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      write(m_fd.Get(), firstBytes.data(), firstBytes.size()) == ssize_t(firstBytes.size());
    }
    SilentConnection(const SilentConnection&) = delete;
    SilentConnection& operator=(const SilentConnection&) = delete;
    bool Connected() const { return m_connected; }

private:
    winlite::UniqueFd m_fd{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    bool m_connected = false;
};

class ProgmanServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The commands below name this program as C:\GAMES\WORD\WORDGAME.
        desktop.Install(PROGMAN_FIXTURE_PROGRAM, "games/word/wordgame");
    }

    std::string SocketPath() const { return desktop.Session().ServiceFolder() + "/PROGMAN"; }
    // The desktop files that the group's menu lists.
    std::vector<std::string> Menu(std::string_view group) const
    {
        const std::string text = winlite::progman::testing::ReadHostFile(
            desktop.ConfigHome() + "/menus/applications-merged/" + winlite::progman::GroupFileStem(group) + ".menu");
        std::vector<std::string> files;
        // The name starts 10 characters after the tag's start, the length of "<Filename>". For
        // "<Filename>a.desktop</Filename>" at 0 the closing tag is at 19, so 19 - 0 - 10 = 9
        // characters are taken. Names keep the file's order, so comparisons with this list check
        // the order too.
        for (auto at = text.find("<Filename>"); at != std::string::npos; at = text.find("<Filename>", at + 1))
            files.push_back(text.substr(at + 10, text.find("</Filename>", at) - at - 10));
        return files;
    }
    std::string Applications() const { return desktop.DataHome() + "/applications"; }

    // Each test gets a fixture object, and so a desktop, of its own. Processes declared in a
    // test's body are destroyed before it.
    winlite::progman::testing::PrivateDesktop desktop;
};

TEST_F(ProgmanServerTest, ServesTheInstallersCommandsAndEndsCleanlyOnSigterm)
{
    ServiceProcess progman({PROGMAN_PROGRAM});
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
    const Client client;
    std::vector<bool> results;
    for (const char* command : winlite::progman::testing::kInstallerCommands)
        results.push_back(client.Execute(command));
    // One answer per command, in order: the third and the fifth are expected to be refused.
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, true, false, true}));
    // Counts every entry of the folder, so a file left behind by a refused command would show as
    // well.
    EXPECT_EQ(std::distance(fs::directory_iterator(Applications()), fs::directory_iterator()), 2);

    // Refused: an item whose program is missing, a malformed command, another topic. The
    // server goes on serving.
    EXPECT_FALSE(client.Execute("[AddItem(C:\\GAMES\\MISSING, Gone)]"));
    // The closing parenthesis and bracket are missing.
    EXPECT_FALSE(client.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word"));
    // The same command succeeds on the next line, so the topic alone accounts for the refusal.
    EXPECT_FALSE(client.Execute("[ShowGroup(Word Games, 1)]", "OTHER"));
    EXPECT_TRUE(client.Execute("[ShowGroup(Word Games, 1)]"));

    // Comes before the menu is read, which may not be written until the process ends.
    EXPECT_EQ(progman.Stop(), 0);
    EXPECT_FALSE(winlite::testing::SomebodyListensAt(SocketPath()));
    EXPECT_TRUE(fs::exists(desktop.DataHome() + "/winlite/progman/groups"));
    // The menu, written at the latest when progman ends, lists both items.
    EXPECT_EQ(Menu("Word Games").size(), 2u);
}

TEST_F(ProgmanServerTest, KilledBetweenCommandsItLosesNothingItHadAnswered)
{
    const Client client;
    {
        ServiceProcess progman({PROGMAN_PROGRAM});
        ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
        for (const char* command : winlite::progman::testing::kInstallerCommands)
            client.Execute(command);
        // SIGKILL leaves no chance to write anything on the way out; -1 stands for an end without
        // an exit status of its own.
        EXPECT_EQ(progman.Stop(SIGKILL), -1);
    }
    ServiceProcess progman({PROGMAN_PROGRAM});
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
    // Once it answers, it has read its groups and written their menus again.
    ASSERT_TRUE(client.Execute("[ShowGroup(Word Games, 1)]"));
    using winlite::progman::ItemFileStem;
    // Both the items and their order must survive the restart.
    EXPECT_EQ(Menu("Word Games"), (std::vector<std::string>{ItemFileStem("Word Games", "Word Game") + ".desktop",
                                                           ItemFileStem("Word Games", "Word Game, easy") + ".desktop"}));
    // This program's current group is still the one it showed last.
    ASSERT_TRUE(client.Execute("[DeleteItem(Word Game, easy)]"));
    // Neither this command nor the deletion names a group, so both depend on the remembered one.
    // The new item goes to the end of the menu.
    ASSERT_TRUE(client.Execute("[AddItem(C:\\GAMES\\WORD\\WORDGAME, Third)]"));
    EXPECT_EQ(progman.Stop(), 0);
    EXPECT_EQ(Menu("Word Games"), (std::vector<std::string>{ItemFileStem("Word Games", "Word Game") + ".desktop",
                                                           ItemFileStem("Word Games", "Third") + ".desktop"}));
    // Two files, less the deleted item's, plus the new one's, make two again.
    EXPECT_EQ(std::distance(fs::directory_iterator(Applications()), fs::directory_iterator()), 2);
}

TEST_F(ProgmanServerTest, EveryTerminatingSignalEndsItWithItsMenusWritten)
{
    int n = 0;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The three rounds share one desktop; a new group name keeps an earlier round's menu from
        // passing for this one's.
        const std::string group = "Group " + std::to_string(++n);
        ServiceProcess progman({PROGMAN_PROGRAM});
        ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
        const Client client;
        // Two commands in one execute: the item goes into the group that was just created.
        ASSERT_TRUE(client.Execute("[CreateGroup(" + group + ")][AddItem(C:\\GAMES\\WORD\\WORDGAME, Word)]"));
        EXPECT_EQ(progman.Stop(signal), 0);
        EXPECT_EQ(Menu(group), (std::vector<std::string>{winlite::progman::ItemFileStem(group, "Word") + ".desktop"}));
    }
}

TEST_F(ProgmanServerTest, ASecondProgmanSaysSoAndFails)
{
    ServiceProcess progman({PROGMAN_PROGRAM});
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
    std::string output;
    EXPECT_EQ(winlite::progman::testing::RunCommand(PROGMAN_PROGRAM, output), 1);
    EXPECT_NE(output.find("already running"), std::string::npos) << output;
    // The failed second start must not have taken the socket from the first.
    EXPECT_TRUE(Client().Execute("[CreateGroup(Still Served)]"));
}

TEST_F(ProgmanServerTest, SlowClientsAreDroppedAtTheirDeadlineAndOthersServed)
{
    // The deadline is 300 ms. Even if the two silent connections are waited out one after the
    // other, that is about 600 ms, far below the client's 10000.
    ServiceProcess progman({PROGMAN_PROGRAM, "--conversation-timeout", "300"});
    ASSERT_TRUE(progman.WaitUntilServing("PROGMAN"));
    const SilentConnection silent(SocketPath(), "");
    const SilentConnection halfAFrame(SocketPath(), "WLD1\x01");
    // Without this check a failed connection would let the test pass with no slow client at all.
    ASSERT_TRUE(silent.Connected() && halfAFrame.Connected());
    // Served after both were dropped, within the client's own time-out.
    EXPECT_TRUE(Client().Execute("[CreateGroup(After The Slow Ones)]"));

    // A terminating signal ends the server also while a client holds it.
    const SilentConnection holding(SocketPath(), "");
    ASSERT_TRUE(holding.Connected());
    EXPECT_EQ(progman.Stop(), 0);
}

TEST_F(ProgmanServerTest, TheBuildsActivationFileStartsProgman)
{
    setenv("WINLITE_BUILD_SERVICES", "1", 1);
    const bool accepted = Client().Execute("[CreateGroup(Activated)]");
    // Switched off again right after the one call that needs it, since the environment is shared
    // by the whole test process.
    setenv("WINLITE_BUILD_SERVICES", "0", 1);
    EXPECT_TRUE(accepted);
    // No ServiceProcess owns this server, so the test finds it through its socket and has to end
    // it itself.
    const int pid = winlite::testing::ListeningPid(SocketPath());
    EXPECT_GT(pid, 0) << "progman is left running";
    if (pid > 0)
        winlite::testing::TerminateProcess(pid);
}

TEST(ProgmanProgram, HelpSaysHowToUseIt)
{
    std::string output;
    // The option is joined on by literal concatenation, so PROGMAN_PROGRAM must be a string
    // literal. No fixture is needed, as neither call is meant to serve.
    EXPECT_EQ(winlite::progman::testing::RunCommand(PROGMAN_PROGRAM " --help", output), 0);
    EXPECT_NE(output.find("Usage: progman"), std::string::npos) << output;
    // A wrong option gives 2, distinct from the 1 of a second progman.
    EXPECT_EQ(winlite::progman::testing::RunCommand(PROGMAN_PROGRAM " --bogus", output), 2);
}

}  // namespace
