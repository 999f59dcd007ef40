#include "progman/Server.h"

#include "base/Ascii.h"
#include "dde/DdeServer.h"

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
           sigaction(SIGPIPE, &ignore, nullptr) == 0;
}

// Carries out the executes of one conversation until it ends or its time is up. False when
// the server is to stop.
bool Converse(dde::DdeConversation& conversation, ProgramManager& manager, const ServerOptions& options)
{
    const auto deadline = WaitClock::now() + options.conversationTime;
    for (;;) {
        dde::DdeExecute request;
        const dde::ServeStatus received = conversation.Receive(request, deadline);
        if (received != dde::ServeStatus::Ready)
            return received != dde::ServeStatus::Stopped;
        const bool done = EqualIgnoringCase(conversation.Topic(), kServiceName) && request.format == kTextFormat &&
                          manager.Execute(std::string_view(request.bytes.data(), request.bytes.size()));
        const dde::ServeStatus answered = conversation.Acknowledge(done, deadline);
        if (answered != dde::ServeStatus::Ready)
            return answered != dde::ServeStatus::Stopped;
    }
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
    for (;;) {
        const dde::Accepted accepted = service->Accept(std::nullopt, g_stopPipe[0]);
        switch (accepted.status) {
        case dde::ServeStatus::Ready:
            if (!Converse(*accepted.conversation, manager, options))
                return 0;
            break;
        case dde::ServeStatus::Stopped:
            return 0;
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
