#pragma once
// A program run by a test or a benchmark as a process of its own. Its standard output and
// error go to files (so that a chatty program never blocks on a full pipe); a process still
// running when the object goes is stopped (asked to end, then killed) and reaped.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace winlite::automation::testing {

struct ProcessOptions {
    std::vector<std::string> arguments;    // arguments[0] is the program's path
    std::vector<std::string> environment;  // NAME=VALUE over this process's own; the last one wins
    std::vector<std::string> unset;        // names taken out of the environment
    std::filesystem::path workingDirectory;  // empty: this process's
    std::filesystem::path output;            // standard output; empty: /dev/null
    std::filesystem::path errors;            // standard error; empty: this process's
};

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    explicit ChildProcess(const ProcessOptions& options);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Running();
    // The exit code (128 + the signal for a process that a signal ended), or nullopt when it
    // still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // Asks the process to end (SIGTERM), so that a server can free what it holds; kills it
    // when it has not ended after `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(2));
    // Sends `signal` to the process while it runs; false when it has ended.
    bool Signal(int signal);
    // The most memory the process held, in kilobytes, once it has ended (else 0).
    long PeakMemoryKilobytes() const { return m_peakKilobytes; }

private:
    bool Reap(int flags);

    pid_t m_pid = -1;
    std::optional<int> m_status;
    long m_peakKilobytes = 0;
};

struct FinishedProcess {
    int status = -1;
    std::string output;
};

// Runs a program to its end (for at most `timeout`, then it is stopped; its status is then
// -1) and reads what it wrote on its standard output.
FinishedProcess RunToEnd(ProcessOptions options, std::chrono::milliseconds timeout);

// A folder of this user's own that nobody else may enter (mode 0700), removed with all it
// holds when the object goes.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& prefix = "winlite-test");
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string ReadFile(const std::filesystem::path& path);

}  // namespace winlite::automation::testing
