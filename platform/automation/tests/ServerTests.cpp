/*
 * Tests the automation server over real Unix sockets, with client and server mostly in one thread.
 * The server works only when Poll() is called, so the client's waiting methods call it between
 * non-blocking reads, and a test decides exactly how far the server gets. The fixture supplies a
 * private folder, a socket path in it and a fake target that records the actions it is asked for.
 * Tests compare the lines that come back and those recorded actions. One test forks a process, to
 * connect as another user.
 */
#include "automation/AutomationServer.h"

#include "FakeTarget.h"
#include "automation/Connection.h"
#include "base/UniqueFd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace winlite::automation {
namespace {

namespace fs = std::filesystem;

// mkdtemp makes the folder with mode 0700, which matters here: the server refuses a socket folder
// that others can write to.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "automation-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { fs::remove_all(m_path); }
    std::string operator/(const char* name) const { return (m_path / name).string(); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The address starts zeroed and at most size - 1 characters are copied, so the path stays
// null-terminated; a longer one is cut off.
sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

// A client that lets the server poll while it waits, as the program's loop would.
class Client {
public:
    // The kernel completes the connection from the listening socket's queue, so this succeeds
    // before the server has polled even once.
    explicit Client(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        auto address = AddressOf(path);
        m_connected = ::connect(m_fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool Connected() const { return m_connected; }
    void Close() { m_fd.Reset(); }
    // This send blocks when the socket is full, and the server cannot read meanwhile in the same
    // thread. Use it for short texts and SendPolling() for long ones.
    void Send(const std::string& text) { ASSERT_EQ(::send(m_fd.Get(), text.data(), text.size(), 0), ssize_t(text.size())); }

    // Sends more than the socket may hold at once, letting the server poll meanwhile.
    void SendPolling(AutomationServer& server, const std::string& text)
    {
        // A full socket makes the non-blocking send fail; the poll then lets the server take some
        // bytes before the next try. The limit on rounds turns a server that no longer reads into
        // a failed test instead of a hang.
        std::size_t sent = 0;
        for (int round = 0; round < 100000 && sent < text.size(); ++round) {
            ssize_t count = ::send(m_fd.Get(), text.data() + sent, text.size() - sent, MSG_DONTWAIT);
            if (count > 0)
                sent += static_cast<std::size_t>(count);
            else
                server.Poll();
        }
        ASSERT_EQ(sent, text.size()) << "the server stopped reading";
    }

    // Polls the server until `statuses` answers have ended (or the server closed or a
    // generous number of polls passed) and answers every line received.
    std::vector<std::string> Collect(AutomationServer& server, int statuses = 1)
    {
        // ReadLines() counts `statuses` down, and the lines of data before an "ok" do not count.
        // All complete lines already received are returned, so an answer too many shows up in the
        // comparison. With 2000 rounds of at least 200 microseconds, an answer that never comes
        // costs about half a second.
        std::vector<std::string> lines;
        for (int round = 0; round < 2000 && statuses > 0; ++round) {
            server.Poll();
            if (!ReadLines(lines, statuses))
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return lines;
    }

    // Whether the server has ended the connection (after any lines it still had).
    bool ServerClosed(AutomationServer& server)
    {
        std::vector<std::string> lines;
        // ReadLines() needs a counter, but its value plays no part here: only the end of the
        // connection or the 200 rounds stop the loop.
        int statuses = 1000;
        for (int round = 0; round < 200; ++round) {
            server.Poll();
            if (!ReadLines(lines, statuses))
                return true;
        }
        return false;
    }

    bool HasNothingToRead()
    {
        // MSG_PEEK leaves a waiting byte in place for a later Collect(). A closed connection gives
        // 0 rather than EAGAIN, so it does not pass for a silent one.
        char c;
        return ::recv(m_fd.Get(), &c, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN;
    }

private:
    // False once the server has closed the connection.
    bool ReadLines(std::vector<std::string>& lines, int& statuses)
    {
        // Reads until nothing is left: recv gives -1 when no more bytes are there yet and 0 when
        // the server has closed, and only 0 makes the result false. An unfinished line stays in
        // m_pending for the next call, so an answer split over two reads is still put together.
        char buffer[4096];
        ssize_t count;
        while ((count = ::recv(m_fd.Get(), buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            m_pending.append(buffer, static_cast<std::size_t>(count));
        for (auto end = m_pending.find('\n'); end != std::string::npos; end = m_pending.find('\n')) {
            lines.push_back(m_pending.substr(0, end));
            m_pending.erase(0, end + 1);
            if (lines.back() == "ok" || lines.back().starts_with("error "))
                --statuses;
        }
        return count != 0;
    }

    winlite::UniqueFd m_fd;
    bool m_connected = false;
    std::string m_pending;
};

class AutomationServerTest : public ::testing::Test {
protected:
    // Called by the tests themselves and not from SetUp(), so that a test can first prepare the
    // path or let Listen() fail.
    void Start()
    {
        std::string error;
        server = AutomationServer::Listen(socketPath, target, error);
        ASSERT_TRUE(server) << error;
    }

    // Members are destroyed from the last to the first: the server goes while its target and the
    // folder of its socket still exist.
    TempFolder folder;
    std::string socketPath = folder / "ui.sock";
    testing::FakeTarget target;
    std::unique_ptr<AutomationServer> server;
};

TEST_F(AutomationServerTest, AnswersManyRequestsOfOneConnectionInOrder)
{
    Start();
    Client client(socketPath);
    ASSERT_TRUE(client.Connected());
    // Five requests in one send, one of them ended by \r\n, so five statuses are awaited: "ok" for
    // windows, controls and type, an error for the disabled button 102 and for the unknown word.
    client.Send("windows\ncontrols 3\r\nclick 3 102\nbogus\ntype 3 \"AB\\x43\"\n");
    auto lines = client.Collect(*server, 5);
    const std::vector<std::string> expected = {
        "7 messagebox 1 1 1 100 80 300 120 \"Demo \\\"box\\\"\"",
        "3 dialog 0 1 0 10 20 562 342 \"Winlite Demo\"",
        "ok",
        "101 edit 1 1 1 8 8 100 24 \"HELLO\"",
        "102 button 0 1 0 8 40 80 28 \"&Off\"",
        "103 button 1 0 0 8 80 80 28 \"Hidden\"",
        "-1 static 1 1 0 8 120 200 16 \"line one\\nline two\"",
        "ok",
        "error disabled",
        "error unknown request \"bogus\"",
        "ok",
    };
    EXPECT_EQ(lines, expected);
    // The refused click never reached the target, and \x43 in the quoted text arrived as C.
    EXPECT_EQ(target.actions, std::vector<std::string>{"type ABC"});
}

TEST_F(AutomationServerTest, IdleWaitsForTheProgramAndHoldsBackLaterRequests)
{
    Start();
    target.idle = false;
    Client client(socketPath);
    client.Send("idle\nclick 3 101\n");
    for (int round = 0; round < 20; ++round)
        server->Poll();
    // Neither an answer nor an action: the click waits behind the idle request although the server
    // could have read both.
    EXPECT_TRUE(client.HasNothingToRead());
    EXPECT_TRUE(target.actions.empty());

    target.idle = true;
    EXPECT_EQ(client.Collect(*server, 2), (std::vector<std::string>{"ok", "ok"}));
    EXPECT_EQ(target.actions, std::vector<std::string>{"click 3 101"});
}

TEST_F(AutomationServerTest, RequestsPiledUpBehindIdleAreAllAnsweredInOrder)
{
    Start();
    target.idle = false;
    Client client(socketPath);
    const int count = 12000;  // more than the server reads ahead, less than a socket holds
    std::string requests = "idle\n";
    for (int i = 0; i < count; ++i)
        requests += i % 2 == 0 ? "controls 7\n" : "bogus\n";
    client.SendPolling(*server, requests);
    for (int round = 0; round < 20; ++round)
        server->Poll();
    EXPECT_TRUE(client.HasNothingToRead());

    target.idle = true;
    auto lines = client.Collect(*server, count + 1);
    // The idle request gives one line, each of the 6000 "controls 7" two (the button and "ok") and
    // each of the 6000 "bogus" one: 1 + 12000 / 2 * 3 = 18001.
    ASSERT_EQ(lines.size(), 1u + count / 2 * 3);
    EXPECT_EQ(lines[0], "ok");
    EXPECT_EQ(lines[1], "1 defbutton 1 1 1 110 80 80 28 \"OK\"");
    EXPECT_EQ(lines[2], "ok");
    EXPECT_EQ(lines[3], "error unknown request \"bogus\"");
    EXPECT_EQ(lines.back(), "error unknown request \"bogus\"");
}

TEST_F(AutomationServerTest, ServesSeveralConnectionsAtOnce)
{
    Start();
    target.idle = false;
    Client waiting(socketPath);
    Client other(socketPath);
    waiting.Send("idle\n");
    other.Send("controls 7\n");
    // The idle request holds back its own connection only. The other one is answered while the
    // first still waits, so both are counted below.
    EXPECT_EQ(other.Collect(*server), (std::vector<std::string>{"1 defbutton 1 1 1 110 80 80 28 \"OK\"", "ok"}));
    EXPECT_EQ(server->ConnectionCount(), 2u);
}

TEST_F(AutomationServerTest, ALoopNestedInARequestDoesNotServeTheNextOne)
{
    Start();
    // The click handler polls the server again, as a modal loop inside the program would, while
    // "controls 7" is already on its way.
    target.onClick = [&] { server->Poll(); };
    Client client(socketPath);
    client.Send("click 3 101\ncontrols 7\n");
    auto lines = client.Collect(*server, 2);
    ASSERT_EQ(lines.size(), 3u);
    // Had the nested poll served the second request, the line for its button would stand before
    // the click's "ok".
    EXPECT_EQ(lines[0], "ok");
    EXPECT_EQ(lines[2], "ok");
    EXPECT_EQ(target.actions, std::vector<std::string>{"click 3 101"});
}

TEST_F(AutomationServerTest, QuitAnswersAndEndsTheConnection)
{
    Start();
    Client client(socketPath);
    client.Send("quit\nwindows\n");
    // The windows request behind quit gets no answer: a line of it in the same read would break
    // this comparison.
    EXPECT_EQ(client.Collect(*server), std::vector<std::string>{"ok"});
    EXPECT_TRUE(client.ServerClosed(*server));
    EXPECT_EQ(server->ConnectionCount(), 0u);
}

TEST_F(AutomationServerTest, AClientThatHangsUpCostsNothing)
{
    Start();
    {
        // The client is gone before the server's first poll, so the server finds the connection,
        // its requests and the hang-up all at once.
        Client client(socketPath);
        client.Send("windows\nwindows\nidle\n");
    }
    for (int round = 0; round < 20; ++round)
        server->Poll();
    EXPECT_EQ(server->ConnectionCount(), 0u);
}

TEST_F(AutomationServerTest, EndsAConnectionWhoseLineNeverEnds)
{
    Start();
    Client client(socketPath);
    // No newline is sent, so the server has to give up on the length alone.
    client.Send(std::string(Connection::kMaxLineLength + 10, 'x'));
    EXPECT_EQ(client.Collect(*server), std::vector<std::string>{"error request too long"});
    EXPECT_TRUE(client.ServerClosed(*server));
}

TEST_F(AutomationServerTest, TheSocketIsPrivateAndGoesAwayWithTheServer)
{
    Start();
    struct stat info {};
    ASSERT_EQ(::stat(socketPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    server.reset();
    // symlink_status does not follow links, so anything left under this name would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(socketPath)));
}

TEST_F(AutomationServerTest, ReplacesAStaleSocketButNothingElse)
{
    {
        // Closing a bound socket leaves its file behind, which is just what a crashed server
        // leaves: a socket that nobody listens on.
        const winlite::UniqueFd stale(::socket(AF_UNIX, SOCK_STREAM, 0));
        auto address = AddressOf(socketPath);
        ASSERT_EQ(::bind(stale.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    Start();
    Client client(socketPath);
    client.Send("windows\n");
    EXPECT_EQ(client.Collect(*server).back(), "ok");

    std::string error;
    testing::FakeTarget second;
    // Now the file is a socket with a live server behind it, so it must not be replaced.
    EXPECT_FALSE(AutomationServer::Listen(socketPath, second, error));
    EXPECT_EQ(error, "another program serves " + socketPath);

    std::string filePath = folder / "notes.txt";
    std::ofstream(filePath) << "keep me";
    EXPECT_FALSE(AutomationServer::Listen(filePath, second, error));
    EXPECT_EQ(error, filePath + " exists and is not a socket");
    EXPECT_TRUE(fs::is_regular_file(filePath));
}

TEST_F(AutomationServerTest, RefusesAFolderThatIsNotPrivateToTheUser)
{
    std::string shared = folder / "shared";
    fs::create_directory(shared);
    // Set in a second step because the umask limits the mode that create_directory gives.
    fs::permissions(shared, fs::perms::all);
    std::string error;
    EXPECT_FALSE(AutomationServer::Listen(shared + "/ui.sock", target, error));
    EXPECT_EQ(error, "socket folder " + shared + " is writable by others");

    // An ordinary user does not own /usr. Root does, so for root a folder is made and given to
    // another user id.
    std::string foreign = "/usr";
    if (::geteuid() == 0) {
        foreign = folder / "foreign";
        fs::create_directory(foreign);
        ASSERT_EQ(::chown(foreign.c_str(), 4321, 4321), 0);
    }
    EXPECT_FALSE(AutomationServer::Listen(foreign + "/ui.sock", target, error));
    EXPECT_EQ(error, "socket folder " + foreign + " is not the user's own");
    EXPECT_FALSE(fs::exists(foreign + "/ui.sock"));

    EXPECT_FALSE(AutomationServer::Listen(folder / "missing/ui.sock", target, error));
    // 200 characters do not fit into sun_path, which holds 108 bytes on Linux.
    EXPECT_FALSE(AutomationServer::Listen(std::string(200, 'x'), target, error));
}

// What a process of another user gets from the socket: 0 when the server ends the
// connection unanswered, 1 when it answers, 2 when it cannot connect at all.
int ConnectAsAnotherUser(AutomationServer& server, const std::string& socketPath)
{
    // The child may block in its read because the parent goes on polling the server. It leaves
    // through _exit, so it runs none of the exit handlers it inherited from the test program.
    pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::setgid(4321) != 0 || ::setuid(4321) != 0)
            ::_exit(2);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        auto address = AddressOf(socketPath);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        // The server may have ended the connection already: no SIGPIPE for that.
        (void)!::send(fd, "windows\n", 8, MSG_NOSIGNAL);
        char c;
        // The end of the connection may come as a reset: the request was never read.
        ::_exit(::read(fd, &c, 1) > 0 ? 1 : 0);
    }
    int status = -1;
    for (int round = 0; round < 5000 && ::waitpid(child, &status, WNOHANG) == 0; ++round) {
        server.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // `status` starts at -1, which WIFEXITED does not take for an exit, so a child still running
    // after the 5000 rounds lands here and is killed.
    if (!WIFEXITED(status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST_F(AutomationServerTest, RefusesPeersOfAnotherUserEvenWhenTheFileWouldLetThemIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    Start();
    // Opened up only after Start(), since the server checks the folder and sets the socket's mode
    // there. With the file modes out of the way, the check of the peer's user is all that can turn
    // the child away.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(socketPath, fs::perms::all);
    // A result of 2 would mean that the child never connected, so the refusal by the server would
    // not have been tested.
    EXPECT_EQ(ConnectAsAnotherUser(*server, socketPath), 0);
    EXPECT_EQ(server->ConnectionCount(), 0u);

    Client own(socketPath);
    own.Send("controls 7\n");
    EXPECT_EQ(own.Collect(*server).back(), "ok");
}

TEST_F(AutomationServerTest, ServesOnlyWhenTheEnvironmentNamesASocket)
{
    ::unsetenv(AutomationServer::kEnvironmentVariable);
    EXPECT_FALSE(AutomationServer::FromEnvironment(target));
    ::setenv(AutomationServer::kEnvironmentVariable, "", 1);
    EXPECT_FALSE(AutomationServer::FromEnvironment(target));
    ::setenv(AutomationServer::kEnvironmentVariable, socketPath.c_str(), 1);
    // The environment belongs to the whole process, so the variable is removed again before the
    // assertion, which may leave the test early.
    auto fromEnvironment = AutomationServer::FromEnvironment(target);
    ::unsetenv(AutomationServer::kEnvironmentVariable);
    ASSERT_TRUE(fromEnvironment);
    EXPECT_EQ(fromEnvironment->SocketPath(), socketPath);
    EXPECT_TRUE(fs::is_socket(socketPath));
}

}  // namespace
}  // namespace winlite::automation
