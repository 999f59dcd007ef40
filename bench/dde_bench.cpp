// The DDE layer's speed and its quiet: one execute round trip in a conversation of its own
// (connect, send, acknowledgement, disconnect) against a server in another thread, and the
// wake-ups of a program with a dialog on the screen and automation on while its transaction
// waits for a server that never answers.

#include "DemoResources.h"
#include "OpenDemoDialog.h"
#include "automation/windows/WindowAutomation.h"
#include "dde/DdeServer.h"
#include "dde/Ddeml.h"
#include "dde/testing/PrivateSession.h"
#include "ui/backend/SdlBackend.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/WindowWaiter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

// DDEML wants a callback at initialisation, but the transactions here are synchronous and bring
// their result back as a return value, so it has nothing to do.
HDDEDATA Ignore(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

// Serves PROGMAN in a thread: accepts every execute, or leaves every one unanswered.
class ServerThread {
public:
    // Registers the service and makes the pipe on the caller's thread, before the new thread
    // starts. If either step fails no thread starts, and that is what Serving reports.
    explicit ServerThread(bool answer)
    {
        winlite::dde::ServiceError error;
        m_service = winlite::dde::DdeService::Register("PROGMAN", error);
        if (!m_service || ::pipe(m_stop) != 0)
            return;
        m_thread = std::thread([this, answer] {
            using namespace winlite::dde;
            for (;;) {
                // The read end of the pipe goes along so that the destructor's byte ends the wait;
                // Stopped is the only way out of this loop.
                Accepted accepted = m_service->Accept(std::nullopt, m_stop[0]);
                if (accepted.status == ServeStatus::Stopped)
                    return;
                if (accepted.status != ServeStatus::Ready)
                    continue;
                DdeExecute request;
                // Serves one conversation until Receive reports something other than Ready. This
                // wait does not get the pipe, so the destructor can join only once the
                // conversation has ended; Execute disconnects before it returns. Without an answer
                // the request is just read and dropped, and the client runs into its timeout.
                while (accepted.conversation->Receive(request, std::nullopt) == ServeStatus::Ready) {
                    if (answer)
                        accepted.conversation->Acknowledge(true, std::nullopt);
                }
            }
        });
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;
    ~ServerThread()
    {
        // The thread uses m_service and the pipe, so it must end before they do. It is not
        // joinable if the constructor gave up.
        if (m_thread.joinable()) {
            [[maybe_unused]] const ssize_t written = ::write(m_stop[1], "x", 1);
            m_thread.join();
        }
    }
    bool Serving() const { return m_thread.joinable(); }

private:
    std::unique_ptr<winlite::dde::DdeService> m_service;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
};

// A client instance with its PROGMAN string handle.
struct Client {
    DWORD instance = 0;
    HSZ service = nullptr;
    Client()
    {
        DdeInitialize(&instance, Ignore, APPCMD_CLIENTONLY, 0);
        service = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
    }
    ~Client()
    {
        DdeFreeStringHandle(instance, service);
        DdeUninitialize(instance);
    }
    bool Execute(const char* command, DWORD timeoutMs) const
    {
        // PROGMAN is both service and topic, so one string handle does for both.
        HCONV conversation = DdeConnect(instance, service, service, nullptr);
        if (!conversation)
            return false;
        // The length counts the closing zero byte: "[A]" goes out as 4 bytes. A null result covers
        // a refusal, a failure and a timeout alike.
        const bool accepted =
            DdeClientTransaction(reinterpret_cast<const BYTE*>(command), static_cast<DWORD>(std::strlen(command) + 1),
                                 conversation, nullptr, CF_TEXT, XTYP_EXECUTE, timeoutMs, nullptr) != nullptr;
        DdeDisconnect(conversation);
        return accepted;
    }
};

void BM_ExecuteRoundTrip(benchmark::State& state)
{
    // Declared first so that it is destroyed last and outlives the client and the server.
    winlite::testing::PrivateSession session;
    ServerThread server(true);
    Client client;
    if (!server.Serving()) {
        state.SkipWithError("cannot serve PROGMAN");
        return;
    }
    for (auto _ : state) {
        if (!client.Execute("[AddItem(C:\\GAMES\\WORD\\DIALWD.EXE, Dialword, C:\\GAMES\\WORD\\DIALWD.EXE, "
                            "C:\\GAMES\\WORD)]",
                            10000)) {
            state.SkipWithError("an execute failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecuteRoundTrip)->Unit(benchmark::kMicrosecond);

// Counts how often the calling thread alone gave up the processor to wait, so the wake-ups of the
// server's thread stay out of the figure.
long VoluntarySwitches()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

void BM_WakeupsWhileATransactionWaits(benchmark::State& state)
{
    winlite::testing::PrivateSession session;
    const std::string socket = session.RuntimeDir() + "/automation";
    ::setenv("WINLITE_AUTOMATION", socket.c_str(), 1);
    winlite::Desktop::Instance().SetBackend(winlite::CreateSdlBackend());
    // Open looks its template up among those registered, so this comes before the dialog.
    const winlite::ProgramResources resources = DemoResources();
    winlite::RegisterStringTable(resources.strings);
    winlite::RegisterResources(resources.binaries);
    winlite::RegisterDialogTemplates(resources.dialogs);
    winlite::WindowWaiter waiter;
    winlite::InstallWaiter(&waiter);
    winlite::StartAutomationFromEnvironment();
    {
        // These end in reverse order at the close of the block: client, server, dialog, all before
        // automation stops.
        COpenDemoDlg dialog;
        ServerThread server(false);
        Client client;
        if (!dialog.Open() || !server.Serving()) {
            state.SkipWithError("cannot open the dialog or serve PROGMAN");
            return;
        }
        const DWORD timeoutMs = static_cast<DWORD>(state.range(0));
        long wakeups = 0;
        for (auto _ : state) {
            const long before = VoluntarySwitches();
            if (client.Execute("[ShowGroup(Games, 1)]", timeoutMs))
                state.SkipWithError("a server that never answers was answered");
            wakeups += VoluntarySwitches() - before;
        }
        // Wake-ups over the milliseconds waited, scaled to a second: 10 wake-ups in one wait of
        // 2000 ms give 10 * 1000 / (2000 * 1) = 5.
        state.counters["wakeups_per_s"] = benchmark::Counter(static_cast<double>(wakeups) * 1000.0 /
                                                             (static_cast<double>(timeoutMs) * static_cast<double>(state.iterations())));
        dialog.DestroyWindow();
    }
    winlite::StopAutomation();
    winlite::InstallWaiter(nullptr);
    ::unsetenv("WINLITE_AUTOMATION");
}
BENCHMARK(BM_WakeupsWhileATransactionWaits)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
