#include "progman/Server.h"

#include "base/Ascii.h"
#include "dde/DdeServer.h"
#include "progman/ClientPrograms.h"
#include "progman/MenuSchedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace winlite::progman {
namespace {

constexpr const char* kServiceName = "PROGMAN";
constexpr unsigned kTextFormat = 1;  // CF_TEXT

// A terminating signal writes to this pipe; every wait of the server ends when it is readable.
int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_stopPipe[1], &byte, 1);
}

bool InstallStopSignals()
{
    if (pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0 &&
           sigaction(SIGHUP, &action, nullptr) == 0 && sigaction(SIGPIPE, &ignore, nullptr) == 0;
}

// Carries out the executes of one conversation until it ends or its time is up. False when
// the server is to stop.
bool Converse(dde::DdeConversation& conversation, ProgramManager& manager, const ServerOptions& options)
{
    const auto deadline = WaitClock::now() + options.conversationTime;
    // Each client program has a current group of its own.
    const ClientProgram client = ClientProgramOf(conversation.PeerPid());
    for (;;) {
        dde::DdeExecute request;
        const dde::ServeStatus received = conversation.Receive(request, deadline);
        if (received != dde::ServeStatus::Ready)
            return received != dde::ServeStatus::Stopped;
        const bool done = EqualIgnoringCase(conversation.Topic(), kServiceName) && request.format == kTextFormat &&
                          manager.Execute(std::string_view(request.bytes.data(), request.bytes.size()), client);
        const dde::ServeStatus answered = conversation.Acknowledge(done, deadline);
        if (answered != dde::ServeStatus::Ready)
            return answered != dde::ServeStatus::Stopped;
    }
}

// A quiet moment: the menus are written, and the programs that have ended lose their current
// groups.
void WriteMenus(ProgramManager& manager, MenuSchedule& menus)
{
    manager.ForgetEndedClients(IsRunning);
    manager.WriteMenus();
    menus.Written();
    if (manager.HasUnwrittenMenus())  // a menu that failed: tried again later
        menus.Changed(WaitClock::now());
}

// What progman leaves when it ends: every menu written, the state file whole, and no current
// group of a program that has ended.
int Settle(ProgramManager& manager)
{
    manager.ForgetEndedClients(IsRunning);
    manager.Settle();
    return 0;
}

}  // namespace

int RunServer(ProgramManager& manager, const ServerOptions& options)
{
    if (!InstallStopSignals()) {
        std::perror("progman: cannot set up its signals");
        return 1;
    }
    dde::ServiceError error;
    const auto service = dde::DdeService::Register(kServiceName, error);
    if (!service) {
        if (error.kind == dde::ServiceError::Kind::AlreadyServed)
            std::fprintf(stderr, "progman: another progman is already running (%s)\n", error.message.c_str());
        else
            std::fprintf(stderr, "progman: cannot serve %s: %s\n", kServiceName, error.message.c_str());
        return 1;
    }
    // Only the one progman that serves the name reads the state (and moves a damaged one).
    manager.Load();
    manager.ForgetEndedClients(IsRunning);
    MenuSchedule menus;
    for (;;) {
        // Also while clients keep coming one after another, the menus wait no longer than this.
        if (const auto due = menus.Due(); due && *due <= WaitClock::now())
            WriteMenus(manager, menus);
        const dde::Accepted accepted = service->Accept(menus.Due(), g_stopPipe[0]);
        switch (accepted.status) {
        case dde::ServeStatus::Ready: {
            const bool goOn = Converse(*accepted.conversation, manager, options);
            if (manager.HasUnwrittenMenus())
                menus.Changed(WaitClock::now());
            if (!goOn)
                return Settle(manager);
            break;
        }
        case dde::ServeStatus::TimedOut:
            WriteMenus(manager, menus);
            break;
        case dde::ServeStatus::Stopped:
            return Settle(manager);
        case dde::ServeStatus::Failed:
            // Out of files, say: give the system a moment rather than spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            break;
        default:
            break;
        }
    }
}

}  // namespace winlite::progman
