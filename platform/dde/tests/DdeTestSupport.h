#pragma once
// Helpers of the library's tests: a client instance with its service handle, and a server
// that runs in a thread of the test.

#include "dde/DdeServer.h"
#include "dde/Ddeml.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace winlite::dde::testing {

HDDEDATA IgnoreCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD);

// A client registered for the test's life, with one string handle for `service`.
class Client {
public:
    explicit Client(const char* service = "PROGMAN");
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    DWORD Instance() const { return m_instance; }
    HSZ Service() const { return m_service; }
    HCONV Connect() const { return DdeConnect(m_instance, m_service, m_service, nullptr); }
    // One execute of `text` with its zero byte, in a conversation of its own.
    bool Execute(const std::string& text, DWORD timeoutMs = 2000) const;

private:
    DWORD m_instance = 0;
    HSZ m_service = nullptr;
};

// Sends `text` and its zero byte in `conversation`; answers whether it was accepted.
bool ExecuteIn(HCONV conversation, const std::string& text, DWORD timeoutMs = 2000);

// Runs `serve` with a registered service in a thread; joins it when it ends.
class ServerThread {
public:
    ServerThread(const char* name, std::function<void(DdeService&)> serve);
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

private:
    std::unique_ptr<DdeService> m_service;
    std::thread m_thread;
};

// The server's deadline for one step of a test: generous, so a test never hangs for ever.
WaitClock::time_point Soon();

}  // namespace winlite::dde::testing
