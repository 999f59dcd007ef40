/*
 * Registers services under various names and folders and checks who may hold a name and who may
 * talk to whom. The first tests need one user only: they cover a held name, a killed holder,
 * refused names and folders, and the place of the socket without a runtime folder. The last two
 * bring in a process of another user, once as client and once as server, which takes the right to
 * change user ids, ordinarily root's.
 */
#include "DdeTestSupport.h"
#include "dde/testing/PrivateSession.h"
#include "dde/testing/ServiceProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace winlite::dde {
namespace {

using testing::Client;
using testing::Soon;

constexpr unsigned kNobody = 65534;

class ServiceTest : public ::testing::Test {
protected:
    winlite::testing::PrivateSession session;
};

TEST_F(ServiceTest, ANameIsServedOnceAtATime)
{
    ServiceError error;
    // Asked for in lower case, the name is held as PROGMAN, so the second request below meets the
    // same service.
    auto first = DdeService::Register("progman", error);
    ASSERT_TRUE(first) << error.message;
    EXPECT_EQ(first->Name(), "PROGMAN");
    EXPECT_EQ(first->SocketPath(), session.ServiceFolder() + "/PROGMAN");
    struct stat info {};
    ASSERT_EQ(::stat(session.ServiceFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_FALSE(DdeService::Register("PROGMAN", error));
    EXPECT_EQ(error.kind, ServiceError::Kind::AlreadyServed);
    EXPECT_NE(error.message.find("PROGMAN"), std::string::npos);

    first.reset();
    EXPECT_FALSE(std::filesystem::exists(session.ServiceFolder() + "/PROGMAN"));
    EXPECT_TRUE(DdeService::Register("PROGMAN", error)) << error.message;
}

TEST_F(ServiceTest, AServerThatDiedLeavesNothingInTheWay)
{
    // A child registers and is killed: its socket stays behind, its lock goes with it.
    const pid_t child = ::fork();
    // SIGKILL runs no destructor, so the service cannot tidy up; SIGABRT instead tells the parent,
    // at its check of WTERMSIG, that registering failed.
    if (child == 0) {
        ServiceError error;
        auto service = DdeService::Register("PROGMAN", error);
        ::kill(::getpid(), service ? SIGKILL : SIGABRT);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Without the leftover socket the Register below would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(session.ServiceFolder() + "/PROGMAN"));
    ServiceError error;
    EXPECT_TRUE(DdeService::Register("PROGMAN", error)) << error.message;
}

TEST_F(ServiceTest, OnlyPlainNamesAreServed)
{
    for (const char* name : {"", ".PROGMAN", "A/B", "..", "PROG MAN", "NAME\n"}) {
        SCOPED_TRACE(name);
        ServiceError error;
        EXPECT_FALSE(DdeService::Register(name, error));
        EXPECT_EQ(error.kind, ServiceError::Kind::BadName);
    }
    ServiceError error;
    // The letter A is accepted in PROGMAN, so only the length of 200 is at issue here.
    EXPECT_FALSE(DdeService::Register(std::string(200, 'A'), error));
    EXPECT_EQ(error.kind, ServiceError::Kind::BadName);
}

TEST_F(ServiceTest, AFolderThatOthersMayWriteIsRefusedByBothSides)
{
    std::filesystem::create_directories(session.ServiceFolder());
    ::chmod(session.ServiceFolder().c_str(), 0777);
    ServiceError error;
    EXPECT_FALSE(DdeService::Register("PROGMAN", error));
    EXPECT_EQ(error.kind, ServiceError::Kind::Failed);
    Client client;
    EXPECT_EQ(client.Connect(), nullptr);
}

TEST_F(ServiceTest, WithoutARuntimeFolderTheUsersTemporaryFolderServes)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    ServiceError error;
    // Runs of the same user share this folder, so the process id keeps their names apart: process
    // 4321 serves WINLITE-TEST-4321.
    auto service = DdeService::Register("WINLITE-TEST-" + std::to_string(::getpid()), error);
    ASSERT_TRUE(service) << error.message;
    EXPECT_TRUE(service->SocketPath().starts_with("/tmp/winlite-" + std::to_string(::geteuid()) + "/"));
    // The path is taken while the service still exists, because reset leaves a null pointer.
    const std::string lock = service->SocketPath() + ".lock";
    service.reset();
    std::filesystem::remove(lock);
}

// Another user's process that connects and sends a whole execute.
pid_t ConnectAsAnotherUser(const std::string& path)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    // The group goes first: once the user id is given up, the process may no longer change its
    // group. Exit code 2 marks a failure here, 3 one in connect.
    if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0)
        ::_exit(2);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        ::_exit(3);
    // The lengths are given because both literals hold zero bytes, at which a string built from
    // the bare literal would end; 12 + 14 = 26 bytes go out together.
    const std::string frame = std::string("WLD1\1\0\0\0\0\0\0\0", 12) + std::string("WLD1\2\0\1\0\2\0\0\0X\0", 14);
    // The server may have closed already; without MSG_NOSIGNAL a SIGPIPE would then kill the
    // child, and the caller's WIFEXITED check would fail.
    [[maybe_unused]] const ssize_t sent = ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    // Stays until the server has closed the connection.
    char byte = 0;
    while (::recv(fd, &byte, 1, 0) > 0) {
    }
    ::_exit(0);
}

// Mode 0711 lets others pass through the folders without a right to write there, and connecting to
// a socket needs write permission on the socket file, hence its 0777.
TEST_F(ServiceTest, AConnectionFromAnotherUserIsRefused)
{
    ServiceError error;
    auto service = DdeService::Register("PROGMAN", error);
    ASSERT_TRUE(service) << error.message;
    // Let the other user reach the socket at all, so that only the server's check stands.
    for (const std::string& folder : {session.Root(), session.RuntimeDir(), session.ServiceFolder()})
        ::chmod(folder.c_str(), 0711);
    ::chmod(service->SocketPath().c_str(), 0777);

    const pid_t stranger = ConnectAsAnotherUser(service->SocketPath());
    // The stranger ends once the server has closed its connection; until then no Accept
    // answers a conversation.
    int status = 0;
    const auto deadline = WaitClock::now() + std::chrono::seconds(10);
    while (::waitpid(stranger, &status, WNOHANG) == 0 && WaitClock::now() < deadline) {
        // The short wait lets the loop notice the child's end soon. A refused connection does not
        // end Accept early: it goes on to TimedOut.
        const Accepted accepted = service->Accept(WaitClock::now() + std::chrono::milliseconds(20));
        EXPECT_EQ(accepted.status, ServeStatus::TimedOut);
        EXPECT_FALSE(accepted.conversation);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stranger could not connect at all";
}

TEST_F(ServiceTest, AClientDoesNotTalkToAnotherUsersServer)
{
    // The other user's server listens in a runtime folder of its own; a link puts its socket
    // where ours would be.
    std::string foreign = (std::filesystem::temp_directory_path() / "winlite-foreign-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place and makes the folder for its creator
    // alone, hence the chown before the server starts as the other user.
    ASSERT_TRUE(::mkdtemp(foreign.data()));
    ASSERT_EQ(::chown(foreign.c_str(), kNobody, kNobody), 0);
    const std::string record = foreign + "/record";
    {
        winlite::testing::ServiceProcess server({DDE_RECORDING_SERVER, "PROGMAN", record}, kNobody,
                                                {"XDG_RUNTIME_DIR=" + foreign});
        // Were the server not up yet, Connect would fail for want of a listener and not because of
        // the owner.
        ASSERT_TRUE(server.WaitUntilServing("PROGMAN", foreign + "/winlite"));
        std::filesystem::create_directories(session.ServiceFolder());
        ::chmod(session.ServiceFolder().c_str(), 0700);
        std::filesystem::create_symlink(foreign + "/winlite/PROGMAN", session.ServiceFolder() + "/PROGMAN");

        Client client;
        EXPECT_EQ(client.Connect(), nullptr);
        EXPECT_EQ(DdeGetLastError(client.Instance()), DMLERR_NO_CONV_ESTABLISHED);
    }
    std::filesystem::remove_all(foreign);
}

}  // namespace
}  // namespace winlite::dde
