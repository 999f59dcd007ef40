/*
 * Starts programs with posix_spawn and follows them by polling wait4, with no signal handler or
 * thread. Reap() is the one place that collects a process's end: it stores the exit status and the
 * peak memory, and Running(), Signal(), WaitForExit() and Stop() all go through it. Once a status
 * is stored, the pid is neither waited for nor signalled again, since the system may give it to
 * another process. RunToEnd() joins these steps with a temporary folder that catches the output.
 */
#include "automation/testing/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace winlite::automation::testing {
namespace {

using namespace std::chrono_literals;

std::string NameOf(const std::string& variable)
{
    return variable.substr(0, variable.find('='));
}

// Each name once: the last setting of a name wins over earlier ones and over this process's.
std::vector<std::string> ChildEnvironment(const ProcessOptions& options)
{
    // Starting from the unset names keeps them out altogether, even when options.environment sets
    // them.
    std::vector<std::string> taken = options.unset;
    std::vector<std::string> environment;
    auto add = [&](const std::string& variable) {
        const std::string name = NameOf(variable);
        if (std::find(taken.begin(), taken.end(), name) != taken.end())
            return;
        taken.push_back(name);
        environment.push_back(variable);
    };
    // Walked backwards, so the last setting is met first: of A=1 and A=2 only A=2 is kept, and an
    // A in environ is then skipped.
    std::for_each(options.environment.rbegin(), options.environment.rend(), add);
    for (char** entry = environ; *entry; ++entry)
        add(*entry);
    return environment;
}

// The pointers lead into the strings themselves, so these must stay alive and unchanged until
// posix_spawn has returned. The null pointer ends the list.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn's file actions, released on every path out.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void Open(int fd, const std::filesystem::path& path)
    {
        posix_spawn_file_actions_addopen(&m_actions, fd, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    void ChangeDirectory(const std::filesystem::path& path)
    {
        posix_spawn_file_actions_addchdir_np(&m_actions, path.c_str());
    }
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

}  // namespace

ChildProcess::ChildProcess(const ProcessOptions& options)
{
    if (options.arguments.empty())
        throw std::runtime_error("no program to start");
    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = ChildEnvironment(options);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    FileActions actions;
    actions.Open(STDOUT_FILENO, options.output.empty() ? std::filesystem::path("/dev/null") : options.output);
    if (!options.errors.empty())
        actions.Open(STDERR_FILENO, options.errors);
    // File actions run in the order they were added, so relative output paths are still resolved
    // against this process's directory.
    if (!options.workingDirectory.empty())
        actions.ChangeDirectory(options.workingDirectory);
    const int error = posix_spawn(&m_pid, argv[0], actions.Get(), nullptr, argv.data(), envp.data());
    if (error != 0) {
        m_pid = -1;
        throw std::runtime_error("cannot start " + options.arguments[0] + ": " + std::strerror(error));
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)), m_status(other.m_status), m_peakKilobytes(other.m_peakKilobytes)
{
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Reap(int flags)
{
    // Without this check a pid of -1 would make wait4 collect any child of this process.
    if (m_pid <= 0 || m_status)
        return m_status.has_value();
    int status = 0;
    rusage usage{};
    if (wait4(m_pid, &status, flags, &usage) != m_pid)
        return false;
    // An exit with code 3 gives 3; an end by SIGKILL (9) gives 137.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m_peakKilobytes = usage.ru_maxrss;
    return true;
}

bool ChildProcess::Running()
{
    return m_pid > 0 && !Reap(WNOHANG);
}

bool ChildProcess::Signal(int signal)
{
    return Running() && ::kill(m_pid, signal) == 0;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Running() is asked before the clock, so even a timeout of zero notices a process that has
    // ended.
    while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return m_status;
}

void ChildProcess::Stop(std::chrono::milliseconds grace)
{
    if (!Running())
        return;
    ::kill(m_pid, SIGTERM);
    if (WaitForExit(grace))
        return;
    ::kill(m_pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait may block: it leaves no zombie and fills in the
    // status.
    Reap(0);
}

FinishedProcess RunToEnd(ProcessOptions options, std::chrono::milliseconds timeout)
{
    // Declared before the process, so that it is removed only after the process has been stopped.
    PrivateFolder folder("winlite-run");
    options.output = folder.Path() / "output";
    ChildProcess process(options);
    FinishedProcess finished;
    if (auto status = process.WaitForExit(timeout))
        finished.status = *status;
    // The status is settled by now: a process that ends only here still reports -1, along with the
    // output it had written.
    process.Stop();
    finished.output = ReadFile(options.output);
    return finished;
}

PrivateFolder::PrivateFolder(const std::string& prefix)
{
    // mkdtemp writes the folder's final name over the six X's, so it needs a buffer of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder: " + std::string(std::strerror(errno)));
    m_path = pattern;
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace winlite::automation::testing
