/*
 * Drives the DDE client calls against services that run on a thread of the same process, and
 * checks both what the server receives and which error the client reports. Where a time-out
 * matters, a manual clock stands still until the server's function moves it, so ten seconds pass
 * without a real wait. Clock, waiter and fault hook are installed for the whole process, so each
 * has to be taken out again before the next test. Objects that a server's function uses are
 * declared before the server, and the client after it, so that the client goes first.
 */
#include "DdeTestSupport.h"
#include "dde/DdeFaults.h"
#include "dde/Frame.h"
#include "dde/testing/ManualDdeClock.h"
#include "dde/testing/PrivateSession.h"

#include <gtest/gtest.h>

#include <future>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace winlite::dde {
namespace {

using testing::Client;
using testing::ExecuteIn;
using testing::ServerThread;
using testing::Soon;

class ClientTest : public ::testing::Test {
protected:
    // Each test gets a fresh runtime folder and no activation files, so a client reaches only a
    // service that the test itself registers.
    winlite::testing::PrivateSession session;
};

TEST_F(ClientTest, AnExecuteArrivesWithItsBytesAndTopicAndIsAcknowledged)
{
    // The server's thread writes these three and the test reads them after the inner block. That
    // is free of a race only because the ServerThread has ended by then.
    std::string topic;
    std::vector<char> bytes;
    unsigned format = 0;
    {
        // Registered in lower case here and in upper case by the other tests, while the client
        // stays the same: the case of a service's name does not matter.
        ServerThread server("progman", [&](DdeService& service) {
            Accepted accepted = service.Accept(Soon());
            ASSERT_EQ(accepted.status, ServeStatus::Ready);
            DdeExecute request;
            ASSERT_EQ(accepted.conversation->Receive(request, Soon()), ServeStatus::Ready);
            topic = accepted.conversation->Topic();
            bytes = request.bytes;
            format = request.format;
            EXPECT_EQ(accepted.conversation->Acknowledge(true, Soon()), ServeStatus::Ready);
            EXPECT_EQ(accepted.conversation->Receive(request, Soon()), ServeStatus::Closed);
        });
        Client client;
        HCONV conversation = client.Connect();
        ASSERT_NE(conversation, nullptr);
        const char command[] = "[ShowGroup(Games, 1)]";
        // Starts with a value that is no valid answer, so finding DDE_FACK afterwards proves that
        // the call wrote it.
        DWORD result = 0x1234;
        HDDEDATA answer = DdeClientTransaction(reinterpret_cast<const BYTE*>(command), sizeof command, conversation,
                                               nullptr, CF_TEXT, XTYP_EXECUTE, 2000, &result);
        EXPECT_NE(answer, nullptr);
        EXPECT_EQ(result, DDE_FACK);
        EXPECT_TRUE(DdeDisconnect(conversation));
    }
    EXPECT_EQ(topic, "PROGMAN");
    // The text has 21 characters and `sizeof command` counts the closing zero too, so 22 bytes
    // must arrive. The explicit length keeps that zero in the expected string.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("[ShowGroup(Games, 1)]\0", 22));
    EXPECT_EQ(format, CF_TEXT);
}

TEST_F(ClientTest, ARefusedExecuteFailsAndTheConversationGoesOn)
{
    ServerThread server("PROGMAN", [](DdeService& service) {
        Accepted accepted = service.Accept(Soon());
        ASSERT_EQ(accepted.status, ServeStatus::Ready);
        DdeExecute request;
        // The first execute is refused and the second accepted on the same connection, which shows
        // that a refusal does not end the conversation.
        for (bool accept : {false, true}) {
            ASSERT_EQ(accepted.conversation->Receive(request, Soon()), ServeStatus::Ready);
            accepted.conversation->Acknowledge(accept, Soon());
        }
    });
    Client client;
    HCONV conversation = client.Connect();
    ASSERT_NE(conversation, nullptr);
    EXPECT_FALSE(ExecuteIn(conversation, "[Bad()]"));
    EXPECT_EQ(DdeGetLastError(client.Instance()), DMLERR_NOTPROCESSED);
    // Reading the last error also clears it, so the second read finds none. A test that needs the
    // code twice has to keep it.
    EXPECT_EQ(DdeGetLastError(client.Instance()), DMLERR_NO_ERROR);
    EXPECT_TRUE(ExecuteIn(conversation, "[Good()]"));
    DdeDisconnect(conversation);
}

// Servers that misbehave after taking the execute; the client keeps its time-out, the
// installer's ten seconds, which the test's clock lets pass at once once the server is done.
struct Misbehaviour {
    const char* name;
    std::function<void(int fd)> act;  // on the raw connection, after the execute arrived
    UINT error;
    bool waitsItsTime;  // fails at the time-out rather than at once
};

TEST_F(ClientTest, AServerThatMisbehavesFailsTheTransactionWithinItsTimeOut)
{
    constexpr DWORD kTimeoutMs = 10000;
    // The two cases that leave the client waiting end in DMLERR_EXECACKTIMEOUT, the two that it
    // can tell at once in DMLERR_SERVER_DIED. The early close uses shutdown, not close, because
    // the conversation still owns the descriptor and will close it itself.
    const Misbehaviour cases[] = {
        {"never answers", [](int) {}, DMLERR_EXECACKTIMEOUT, true},
        {"answers half a frame",
         [](int fd) {
             const FrameHeaderBytes ack = EncodeFrameHeader(FrameHeader{FrameKind::Ack, 0, 0});
             // Five bytes are less than a frame header, so the client has an answer begun but not
             // finished and must still keep to its deadline. MSG_NOSIGNAL turns a send to a closed
             // peer into an error; otherwise SIGPIPE could end the whole test program.
             ASSERT_EQ(::send(fd, ack.data(), 5, MSG_NOSIGNAL), 5);
         },
         DMLERR_EXECACKTIMEOUT, true},
        {"closes early", [](int fd) { ::shutdown(fd, SHUT_RDWR); }, DMLERR_SERVER_DIED, false},
        {"answers garbage",
         [](int fd) { ASSERT_EQ(::send(fd, "HELLO, WORLD", 12, MSG_NOSIGNAL), 12); },
         DMLERR_SERVER_DIED, false},
    };
    for (const Misbehaviour& misbehaviour : cases) {
        SCOPED_TRACE(misbehaviour.name);
        // A new clock for each case starts again at zero. It is declared before the server, whose
        // function moves it, and so outlives that thread.
        winlite::testing::ManualDdeClock clock;
        ServerThread server("PROGMAN", [&](DdeService& service) {
            Accepted accepted = service.Accept(Soon());
            ASSERT_EQ(accepted.status, ServeStatus::Ready);
            DdeExecute request;
            ASSERT_EQ(accepted.conversation->Receive(request, Soon()), ServeStatus::Ready);
            misbehaviour.act(accepted.conversation->Fd());
            // Nothing more comes from this server: the client's whole time passes.
            clock.Advance(std::chrono::milliseconds(kTimeoutMs));
            // Held open until the client has given up and gone.
            accepted.conversation->Receive(request, Soon());
        });
        Client client;
        HCONV conversation = client.Connect();
        ASSERT_NE(conversation, nullptr);
        // The clock moves only after the server has received the execute, so the start is read
        // before any time passes: 0 here and 10000 ms after Advance. The clock moves in every
        // case, even where the client fails at once, so there only the error code tells the two
        // apart.
        const auto start = clock.Now();
        EXPECT_FALSE(ExecuteIn(conversation, "[CreateGroup(A, B)]", kTimeoutMs));
        EXPECT_EQ(DdeGetLastError(client.Instance()), misbehaviour.error);
        if (misbehaviour.waitsItsTime) {
            EXPECT_GE(clock.Now() - start, std::chrono::milliseconds(kTimeoutMs));
        }
        // Nothing more goes through a conversation whose answer went astray.
        EXPECT_FALSE(ExecuteIn(conversation, "[ShowGroup(A, 1)]", kTimeoutMs));
        DdeDisconnect(conversation);
    }
}

TEST_F(ClientTest, AServerThatAnswersJustBeforeTheTimeOutIsInTime)
{
    winlite::testing::ManualDdeClock clock;
    ServerThread server("PROGMAN", [&](DdeService& service) {
        Accepted accepted = service.Accept(Soon());
        ASSERT_EQ(accepted.status, ServeStatus::Ready);
        DdeExecute request;
        ASSERT_EQ(accepted.conversation->Receive(request, Soon()), ServeStatus::Ready);
        // One millisecond of the 10000 is left. Advance wakes the client's wait, which finds its
        // deadline still ahead and goes on waiting, and the clock then stands still until the
        // answer comes.
        clock.Advance(std::chrono::milliseconds(9999));
        accepted.conversation->Acknowledge(true, Soon());
        accepted.conversation->Receive(request, Soon());
    });
    Client client;
    EXPECT_TRUE(client.Execute("[ShowGroup(A, 1)]", 10000));
}

TEST_F(ClientTest, NobodyServingMeansNoConversation)
{
    Client client;
    EXPECT_EQ(client.Connect(), nullptr);
    EXPECT_EQ(DdeGetLastError(client.Instance()), DMLERR_NO_CONV_ESTABLISHED);
}

TEST_F(ClientTest, TheCallsRefuseWhatTheyCannotDo)
{
    DWORD instance = 0;
    EXPECT_EQ(DdeInitialize(&instance, testing::IgnoreCallback, 0, 0), DMLERR_DLL_USAGE);
    EXPECT_EQ(DdeInitialize(&instance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_INVALIDPARAMETER);
    EXPECT_FALSE(DdeUninitialize(0));
    ASSERT_EQ(DdeInitialize(&instance, testing::IgnoreCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    EXPECT_EQ(DdeCreateStringHandle(instance, "PROGMAN", 1200), nullptr);
    // Any text may become a string handle, but this one cannot name a service: it starts with '.'
    // and holds a '/', and as a file name it would lead out of the runtime folder. It is the
    // connect that refuses it.
    HSZ bad = DdeCreateStringHandle(instance, "../PROGMAN", CP_WINANSI);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(DdeConnect(instance, bad, bad, nullptr), nullptr);
    EXPECT_EQ(DdeClientTransaction(nullptr, 0, nullptr, nullptr, CF_TEXT, XTYP_EXECUTE, 100, nullptr), nullptr);
    EXPECT_FALSE(DdeDisconnect(nullptr));
    EXPECT_TRUE(DdeFreeStringHandle(instance, bad));
    EXPECT_FALSE(DdeFreeStringHandle(instance, bad));
    EXPECT_TRUE(DdeUninitialize(instance));
    EXPECT_FALSE(DdeUninitialize(instance));
}

TEST_F(ClientTest, EqualNamesShareOneStringHandle)
{
    Client client;
    // Names compare without regard to case, and each creation adds a reference to the one handle.
    // Two creations therefore allow two frees, the client's and this one, and the third fails.
    HSZ again = DdeCreateStringHandle(client.Instance(), "progman", CP_WINANSI);
    EXPECT_EQ(again, client.Service());
    EXPECT_TRUE(DdeFreeStringHandle(client.Instance(), again));
    // The client's own reference still holds.
    EXPECT_TRUE(DdeFreeStringHandle(client.Instance(), client.Service()));
    EXPECT_FALSE(DdeFreeStringHandle(client.Instance(), client.Service()));
}

TEST_F(ClientTest, InjectedFaultsFailTheirCalls)
{
    DdeCall failing = DdeCall::MakeProcInstance;
    // The hook holds `failing` by reference, so changing that variable moves the fault to another
    // call without installing a new hook.
    SetDdeFaultHookForTesting([&](DdeCall call) { return call == failing; });
    auto procedure = reinterpret_cast<FARPROC>(testing::IgnoreCallback);
    EXPECT_EQ(MakeProcInstance(procedure, nullptr), nullptr);
    failing = DdeCall::Initialize;
    // With the fault moved on, the call hands back the very procedure it was given.
    EXPECT_EQ(MakeProcInstance(procedure, nullptr), procedure);
    DWORD instance = 0;
    EXPECT_NE(DdeInitialize(&instance, testing::IgnoreCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    failing = DdeCall::CreateStringHandle;
    ASSERT_EQ(DdeInitialize(&instance, testing::IgnoreCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    EXPECT_EQ(DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI), nullptr);
    failing = DdeCall::Uninitialize;
    EXPECT_FALSE(DdeUninitialize(instance));
    // The hook refers to a local variable of this test, so it must be gone before the test
    // returns.
    SetDdeFaultHookForTesting({});
}

// A waiter that counts its waits, standing for the windowing layer's, and says when the
// first one begins.
class CountingWaiter : public Waiter {
public:
    WaitResult WaitForFile(int fd, short events, WaitClock::time_point deadline) override
    {
        // Only the first wait fulfils the promise, since a second set_value would throw. The wait
        // itself is left to the base class, so counting does not change how it ends.
        if (waits++ == 0)
            waiting.set_value();
        return Waiter::WaitForFile(fd, events, deadline);
    }
    int waits = 0;
    std::promise<void> waiting;
};

TEST_F(ClientTest, ATransactionWaitsThroughTheInstalledWaiter)
{
    CountingWaiter waiter;
    // Taken before the server's thread starts, because its function waits on this future.
    std::future<void> clientWaits = waiter.waiting.get_future();
    ServerThread server("PROGMAN", [&](DdeService& service) {
        Accepted accepted = service.Accept(Soon());
        ASSERT_EQ(accepted.status, ServeStatus::Ready);
        DdeExecute request;
        ASSERT_EQ(accepted.conversation->Receive(request, Soon()), ServeStatus::Ready);
        // Answered once the client waits for the answer.
        ASSERT_EQ(clientWaits.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        accepted.conversation->Acknowledge(true, Soon());
    });
    InstallWaiter(&waiter);
    Client client;
    EXPECT_TRUE(client.Execute("[ShowGroup(A, 1)]"));
    // The waiter is a local object, so it is taken out before it is destroyed; a later wait would
    // otherwise call into a dead object.
    InstallWaiter(nullptr);
    EXPECT_GE(waiter.waits, 1);
}

// Handles that were freed, and values that never were handles, fail in every call, also once
// a new handle has taken the slot of a freed one.
TEST_F(ClientTest, AStaleHandleFailsInEveryCallAlsoOnceItsSlotIsUsedAgain)
{
    ServerThread server("PROGMAN", [](DdeService& service) {
        // Two rounds for the two conversations below, the one that becomes stale and the live one.
        // The inner loop ends when the client disconnects, which frees the server for the second
        // connect.
        for (int i = 0; i < 2; ++i) {
            Accepted accepted = service.Accept(Soon());
            ASSERT_EQ(accepted.status, ServeStatus::Ready);
            DdeExecute request;
            while (accepted.conversation->Receive(request, Soon()) == ServeStatus::Ready)
                accepted.conversation->Acknowledge(true, Soon());
        }
    });
    Client client;
    const DWORD instance = client.Instance();
    HSZ staleString = DdeCreateStringHandle(instance, "OTHER", CP_WINANSI);
    ASSERT_TRUE(DdeFreeStringHandle(instance, staleString));
    // Made right after the other was freed, so it can take over that slot. The values must still
    // differ: a handle that were only the slot's number would let the stale one reach the new
    // string.
    HSZ reusedString = DdeCreateStringHandle(instance, "THIRD", CP_WINANSI);
    ASSERT_NE(reusedString, nullptr);
    EXPECT_NE(reusedString, staleString);

    HCONV staleConversation = client.Connect();
    ASSERT_NE(staleConversation, nullptr);
    ASSERT_TRUE(DdeDisconnect(staleConversation));
    HCONV conversation = client.Connect();
    ASSERT_NE(conversation, nullptr);
    EXPECT_NE(conversation, staleConversation);

    int somewhere = 0;  // an address is no handle either
    // Three kinds of wrong value: a handle that was freed, a small number that was never handed
    // out, and the address of a variable. Each is tried both as the service and as the topic.
    const HSZ notStrings[] = {staleString, reinterpret_cast<HSZ>(std::uintptr_t{2}), reinterpret_cast<HSZ>(&somewhere)};
    for (HSZ bad : notStrings) {
        EXPECT_FALSE(DdeFreeStringHandle(instance, bad));
        EXPECT_EQ(DdeConnect(instance, bad, client.Service(), nullptr), nullptr);
        EXPECT_EQ(DdeGetLastError(instance), DMLERR_INVALIDPARAMETER);
        EXPECT_EQ(DdeConnect(instance, client.Service(), bad, nullptr), nullptr);
    }
    const HCONV notConversations[] = {staleConversation, reinterpret_cast<HCONV>(std::uintptr_t{1}),
                                      reinterpret_cast<HCONV>(&somewhere)};
    for (HCONV bad : notConversations) {
        // "[X()]" has five characters, and the length of 6 counts its closing zero.
        EXPECT_EQ(DdeClientTransaction(reinterpret_cast<const BYTE*>("[X()]"), 6, bad, nullptr, CF_TEXT, XTYP_EXECUTE,
                                       1000, nullptr),
                  nullptr);
        EXPECT_FALSE(DdeDisconnect(bad));
    }
    // A string handle of another instance is none of this one's.
    Client other;
    // The string is still live in its own instance. Freeing it there succeeds below, which shows
    // that this attempt took no reference away.
    EXPECT_FALSE(DdeFreeStringHandle(other.Instance(), reusedString));

    // The live handles in the reused slots still work.
    EXPECT_TRUE(ExecuteIn(conversation, "[ShowGroup(A, 1)]"));
    EXPECT_TRUE(DdeDisconnect(conversation));
    EXPECT_TRUE(DdeFreeStringHandle(instance, reusedString));
}

}  // namespace
}  // namespace winlite::dde
