#pragma once
// A server program that a test starts and stops: it runs with the test's environment (a
// PrivateSession's folders, say), optionally as another user, and is ended with SIGTERM.
//
//     winlite::testing::ServiceProcess server({RECORDING_SERVER, "PROGMAN", record});
//     ASSERT_TRUE(server.WaitUntilServing("PROGMAN"));

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace winlite::testing {

class ServiceProcess {
public:
    // Starts the program argv[0] with its arguments, with the test's environment and the
    // `NAME=value` entries of `environment` over it; as user (and group) `uid` when given.
    explicit ServiceProcess(std::vector<std::string> argv, std::optional<unsigned> uid = std::nullopt,
                            std::vector<std::string> environment = {});
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    ~ServiceProcess();  // stops it

    // Waits until something listens at the socket of `name` in `folder` (default: the
    // runtime folder of the environment).
    bool WaitUntilServing(const std::string& name, const std::string& folder = {},
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Sends SIGTERM (or `signal`) and reaps it; answers its exit status (-1 when it did not
    // start or died of a signal).
    int Stop(int signal = 15);
    bool Running() const { return m_pid > 0; }
    int Pid() const { return m_pid; }

private:
    int m_pid = -1;
};

// Whether a socket at `path` accepts connections now.
bool SomebodyListensAt(const std::string& path);

// Whether a process that is not our child is gone, or has ended and waits for whoever
// adopted it to reap it.
bool ProcessHasEnded(int pid);
// Ends a process that is not our child, by its id, and waits until it is gone.
void TerminateProcess(int pid, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The id of the process that listens on `path`, found through the socket's peer
// credentials; 0 when nobody does.
int ListeningPid(const std::string& path);

}  // namespace winlite::testing
