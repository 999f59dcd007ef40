// A stand-in program for the clients' tests: serves the fake target at argv[1] (or where
// WINLITE_AUTOMATION says) the way a message loop would, shows its message box after a moment, and ends when the box's OK
// button is clicked or after half a minute.

#include "FakeTarget.h"
#include "automation/AutomationServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    using namespace std::chrono;
    using winlite::automation::AutomationServer;
    const char* socket = argc == 2 ? argv[1] : std::getenv(AutomationServer::kEnvironmentVariable);
    if (argc > 2 || !socket) {
        std::fputs("usage: automation_fake_program [SOCKET]\n", stderr);
        return 2;
    }
    winlite::automation::testing::FakeTarget target;
    auto messageBox = target.windows.front();
    target.windows.erase(target.windows.begin());
    std::string error;
    auto server = AutomationServer::Listen(socket, target, error);
    if (!server) {
        std::fprintf(stderr, "automation_fake_program: %s\n", error.c_str());
        return 1;
    }
    auto start = steady_clock::now();
    while (steady_clock::now() - start < 30s) {
        if (target.windows.size() == 1 && steady_clock::now() - start > 300ms)
            target.windows.insert(target.windows.begin(), messageBox);
        server->Poll();
        if (!target.actions.empty() && target.actions.back() == "click 7 1") {
            std::puts("closed with OK");
            return 0;
        }
        std::this_thread::sleep_for(milliseconds(AutomationServer::kPollIntervalMs));
    }
    return 3;
}
