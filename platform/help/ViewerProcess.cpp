#include "help/ViewerProcess.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace winlite::help {

// A started viewer. Its reaper thread first waits for the end without reaping (WNOWAIT),
// so that the process id cannot be reused while Quit may still signal it; only then, under
// the lock, it marks the child ended and reaps it.
struct ViewerProcess::Child {
    pid_t pid = 0;
    mutable std::mutex mutex;
    mutable std::condition_variable ended;
    bool exited = false;
    // Readable from the end on, so the program's loop can sleep until then.
    int endedFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (endedFd >= 0) ::close(endedFd);
    }

    void Signal(int signal) {
        std::lock_guard lock(mutex);
        if (!exited) ::kill(pid, signal);
    }

    static void Reap(const std::shared_ptr<Child>& child) {
        siginfo_t info{};
        while (::waitid(P_PID, id_t(child->pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        std::lock_guard lock(child->mutex);
        int status = 0;
        ::waitpid(child->pid, &status, 0);
        child->exited = true;
        child->ended.notify_all();
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(child->endedFd, &one, sizeof one);
    }
};

std::vector<std::string> ViewerEnvironment(char** environment) {
    static constexpr std::string_view kAutomation = "WINLITE_AUTOMATION=";
    std::vector<std::string> result;
    for (char** entry = environment; entry && *entry; ++entry) {
        std::string variable = *entry;
        if (variable.starts_with(kAutomation) && variable.size() > kAutomation.size()) {
            variable += "-help";
        }
        result.push_back(std::move(variable));
    }
    return result;
}

bool ViewerProcess::Show(const ViewerLaunch& launch) {
    if (IsRunning() && m_helpFile == launch.helpFile) {
        m_child->Signal(SIGUSR1);
        return true;
    }
    Quit();
    return Start(launch);
}

bool ViewerProcess::Start(const ViewerLaunch& launch) {
    std::vector<std::string> arguments = {launch.program.string(),
                                          "--command", std::to_string(launch.command),
                                          "--data", std::to_string(launch.data)};
    if (!launch.ownerPlacement.empty()) {
        arguments.push_back("--owner");
        arguments.push_back(launch.ownerPlacement);
    }
    if (!launch.caption.empty()) {
        arguments.push_back("--caption");
        arguments.push_back(launch.caption);
    }
    arguments.push_back(launch.helpFile.string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment = ViewerEnvironment(environ);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    // The viewer inherits nothing of ours but the standard streams.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Its own process group keeps a terminal's Ctrl+C for the program from reaching it twice.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    // The show request stays blocked until the viewer has its handler: one that came while
    // it was still starting would otherwise end it.
    sigset_t startMask;
    sigemptyset(&startMask);
    sigaddset(&startMask, SIGUSR1);
    posix_spawnattr_setsigmask(&attributes, &startMask);

    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;

    auto child = std::make_shared<Child>();
    child->pid = pid;
    std::thread(Child::Reap, child).detach();
    m_child = std::move(child);
    m_helpFile = launch.helpFile;
    return true;
}

void ViewerProcess::Quit() {
    if (m_child) m_child->Signal(SIGTERM);
}

bool ViewerProcess::IsRunning() const {
    if (!m_child) return false;
    std::lock_guard lock(m_child->mutex);
    return !m_child->exited;
}

bool ViewerProcess::WaitForExit(std::chrono::milliseconds timeout) const {
    if (!m_child) return true;
    std::unique_lock lock(m_child->mutex);
    return m_child->ended.wait_for(lock, timeout, [&] { return m_child->exited; });
}

int ViewerProcess::EndedFd() const {
    return m_child ? m_child->endedFd : -1;
}

int ViewerProcess::Pid() const {
    return IsRunning() ? int(m_child->pid) : 0;
}

}  // namespace winlite::help
