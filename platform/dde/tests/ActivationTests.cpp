/*
 * Checks how a service that is not running gets started: how an activation file is read, which
 * folder's file wins, and what a client sees when the program serves, cannot start or never
 * serves. The fixture's private session holds the files, the sockets and the record, and its
 * script runs the recording server. A started service is not the test's child, so a test finds its
 * id through the socket and leaves it in `started` for the fixture to end.
 */
#include "DdeTestSupport.h"
#include "dde/ServiceFolder.h"
#include "dde/testing/ManualDdeClock.h"
#include "dde/testing/PrivateSession.h"
#include "dde/testing/ServiceProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace winlite::dde {
namespace {

using testing::Client;

TEST(ActivationFile, NamesAnAbsoluteProgramOrOneFromItsOwnFolder)
{
    struct Case {
        const char* text;
        std::optional<std::string> program;
    };
    // The first Exec= line wins, the key's case matters, and a carriage return at the line's end
    // is dropped while spaces inside the path stay. "../../../bin/progman" climbs from services
    // over winlite and share to /usr, which gives /usr/bin/progman.
    const Case cases[] = {
        {"Exec=/usr/bin/progman\n", "/usr/bin/progman"},
        {"# comment\r\nExec=/opt/my apps/progman\r\n", "/opt/my apps/progman"},
        {"Name=PROGMAN\nExec=/a\nExec=/b\n", "/a"},
        {"Exec=progman\n", std::nullopt},
        {"Exec=\n", std::nullopt},
        {"", std::nullopt},
        {"exec=/a\n", std::nullopt},
        {"Exec=../../../bin/progman\n", "/usr/bin/progman"},
        {"Exec=./progman\n", "/usr/share/winlite/services/progman"},
        {"Exec=bin/progman\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseActivationFile(c.text, "/usr/share/winlite/services"), c.program);
    }
}

class ActivationTest : public ::testing::Test {
protected:
    ~ActivationTest() override
    {
        // This body runs before the members are destroyed, so the services end while the session's
        // folders still exist.
        for (int pid : started)
            winlite::testing::TerminateProcess(pid);
    }

    // A script that serves PROGMAN with the recording server, as an activation file can
    // name no arguments.
    std::string ServerScript(const std::string& name = "serve-progman")
    {
        const std::string path = session.Root() + "/" + name;
        // exec puts the server in the shell's place. Without it the listener's parent would be the
        // shell, and a check that the parent is not the test would prove nothing. Calling this
        // again rewrites the same script and gives the same path.
        std::ofstream(path) << "#!/bin/sh\nexec " << DDE_RECORDING_SERVER << " PROGMAN " << Record() << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string Record() const { return session.Root() + "/record"; }
    std::string SocketPath() const { return session.ServiceFolder() + "/PROGMAN"; }

    winlite::testing::PrivateSession session;
    std::vector<int> started;
};

TEST_F(ActivationTest, AnActivationFileStartsTheServiceDetachedAndItStaysRunning)
{
    session.AddActivationFile("PROGMAN", ServerScript());
    {
        // This client is gone before the socket is asked for its owner, so the service has to
        // outlive the client that started it.
        Client client;
        EXPECT_TRUE(client.Execute("[ShowGroup(A, 1)]"));
    }
    const int pid = winlite::testing::ListeningPid(SocketPath());
    ASSERT_GT(pid, 0) << "the service did not stay";
    started.push_back(pid);
    // Not our child, and in a session of its own.
    EXPECT_NE(::getsid(pid), ::getsid(0));
    // The fourth field is the parent's id: "812 (progman) S 1" leaves "1" in `field`. Reading by
    // spaces relies on a program name that has none.
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 4; ++i)
        status >> field;
    EXPECT_NE(field, std::to_string(::getpid()));
    // The next client finds it running.
    Client again;
    EXPECT_TRUE(again.Execute("[ShowGroup(A, 1)]"));
    EXPECT_EQ(winlite::testing::ListeningPid(SocketPath()), pid);
}

TEST_F(ActivationTest, TheSystemsDataFolderCountsAndTheUsersComesFirst)
{
    session.AddActivationFile("PROGMAN", "/nonexistent/progman", true);
    session.AddActivationFile("PROGMAN", ServerScript());
    EXPECT_EQ(FindActivationProgram("PROGMAN"), ServerScript());
    // With the user's file gone, the system's is found. Its program does not exist, yet it is
    // expected back, so the lookup itself does not test for the program.
    std::filesystem::remove_all(session.DataHome() + "/winlite");
    EXPECT_EQ(FindActivationProgram("PROGMAN"), "/nonexistent/progman");
}

TEST_F(ActivationTest, ARelativeProgramIsTakenFromTheFilesOwnFolder)
{
    // A tree moved as one, as an unpacked package is: the file names the server from itself.
    const std::string services = session.DataDir() + "/winlite/services";
    // The script lies in the session's root. With the data folder directly below that, the file
    // says "./../../../serve-progman", and the lookup must give back the plain absolute path.
    const std::string relative = "./" + std::filesystem::relative(ServerScript(), services).string();
    session.AddActivationFile("PROGMAN", relative, true);
    EXPECT_EQ(FindActivationProgram("PROGMAN"), ServerScript());
    Client client;
    EXPECT_TRUE(client.Execute("[ShowGroup(A, 1)]"));
    const int pid = winlite::testing::ListeningPid(SocketPath());
    ASSERT_GT(pid, 0);
    started.push_back(pid);
}

TEST_F(ActivationTest, AProgramThatCannotStartFailsAtOnce)
{
    session.AddActivationFile("PROGMAN", session.Root() + "/missing");
    Client client;
    // No manual clock is installed here, so these are real seconds: the failed start itself must
    // end the connect.
    const auto start = WaitClock::now();
    EXPECT_EQ(client.Connect(), nullptr);
    EXPECT_LT(WaitClock::now() - start, std::chrono::seconds(5));
}

TEST_F(ActivationTest, AProgramThatNeverServesFailsTheConnectAtItsTimeOut)
{
    // It says that it runs (its process id, in a file that appears whole), and never serves.
    const std::string marker = session.Root() + "/started";
    const std::string script = session.Root() + "/never-serves";
    // The rename makes the marker appear with the id already in it, and exec lets sleep keep that
    // id, so ending it later ends the right process.
    std::ofstream(script) << "#!/bin/sh\necho $$ > " << marker << ".new && mv " << marker << ".new " << marker
                          << "\nexec sleep 60\n";
    ::chmod(script.c_str(), 0755);
    session.AddActivationFile("PROGMAN", script);

    winlite::testing::ManualDdeClock clock;
    std::thread patience([&] {
        // Once the program runs, nothing more will come: the connect's whole time passes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // This limit runs on real time, as the manual clock moves only through Advance. If the
        // program never starts, the clock still moves on after ten seconds and the connect can
        // end.
        while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        clock.Advance(std::chrono::milliseconds(kConnectTimeoutMs));
    });
    Client client;
    // Taken before Connect starts the program, so the marker, and the Advance that follows it,
    // come later and the whole time-out shows in the difference.
    const auto start = clock.Now();
    EXPECT_EQ(client.Connect(), nullptr);
    patience.join();
    EXPECT_EQ(DdeGetLastError(client.Instance()), DMLERR_NO_CONV_ESTABLISHED);
    EXPECT_GE(clock.Now() - start, std::chrono::milliseconds(kConnectTimeoutMs));
    std::ifstream pid(marker);
    int neverServing = 0;
    if (pid >> neverServing)
        winlite::testing::TerminateProcess(neverServing);
}

TEST_F(ActivationTest, WithoutAnActivationFileNothingStarts)
{
    // The script is written but no activation file names it. The server would create the record on
    // starting, so a missing record shows that none ran.
    ServerScript();
    Client client;
    EXPECT_EQ(client.Connect(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Record()));
}

TEST_F(ActivationTest, AProgramOfTheBuildAlsoFindsTheBuildsOwnFilesUnlessSwitchedOff)
{
    for (const std::string& folder : ActivationDataFolders())
        EXPECT_TRUE(folder.starts_with(session.Root())) << folder;
    ::setenv("WINLITE_BUILD_SERVICES", "1", 1);
    const std::vector<std::string> folders = ActivationDataFolders();
    // One user folder, the single folder of XDG_DATA_DIRS, and the build's share folder, which
    // comes last so that the others win over it.
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders.back(), WINLITE_TEST_BUILD_DIR "/share");
}

TEST_F(ActivationTest, OnlyAProgramInsideTheBuildFolderCountsAsTheBuilds)
{
    const std::string build = WINLITE_TEST_BUILD_DIR;
    EXPECT_TRUE(LiesInTheBuildFolder(build + "/setup/setup"));
    EXPECT_TRUE(LiesInTheBuildFolder(build + "/dist/dialwd/setup"));
    EXPECT_FALSE(LiesInTheBuildFolder("/home/user/DIALWD2/setup")) << "a copy elsewhere";
    // This path begins with the same characters as the build folder, so comparing prefixes is not
    // enough: a '/' has to follow the folder's name.
    EXPECT_FALSE(LiesInTheBuildFolder(build + "-other/setup/setup")) << "a folder beside the build";
    EXPECT_FALSE(LiesInTheBuildFolder(build)) << "the folder itself is no program in it";
}

}  // namespace
}  // namespace winlite::dde
