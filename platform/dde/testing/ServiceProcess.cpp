/*
 * Starts a server program as a child process, waits until its socket accepts a connection, and
 * ends it with a signal. m_pid holds the child's id until Stop has reaped it and -1 after that, so
 * a second Stop, such as the destructor's, does nothing. The free functions deal with processes
 * that are not children, which waitpid cannot reach, through sockets, signals and /proc.
 */
#include "dde/testing/ServiceProcess.h"

#include "base/UniqueFd.h"
#include "dde/ServiceFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <string_view>

extern char** environ;

namespace winlite::testing {
namespace {

UniqueFd ConnectTo(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its closing zero must both fit sun_path: of 108 bytes, as on Linux, a path may
    // fill 107, and a longer one is refused rather than cut short.
    if (path.size() >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd || ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return fd;
}

}  // namespace

ServiceProcess::ServiceProcess(std::vector<std::string> argv, std::optional<unsigned> uid,
                               std::vector<std::string> environment)
{
    std::vector<char*> arguments;
    for (std::string& argument : argv)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        // The '=' stays in the name, so an override of PATH does not also drop a variable whose
        // name merely begins with PATH.
        const auto name = variable.substr(0, variable.find('=') + 1);
        const bool replaced = std::any_of(environment.begin(), environment.end(),
                                          [&](const std::string& e) { return e.starts_with(name); });
        if (!replaced)
            environment.emplace_back(variable);
    }
    // Pointers are taken only once `environment` has stopped growing, since growth may move the
    // strings and leave earlier pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (uid) {
            const gid_t group = *uid;
            // Groups go first and the user last: once the user id is given up, the process may no
            // longer change its groups.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
                ::setresuid(*uid, *uid, *uid) != 0)
                ::_exit(126);
        }
        ::execve(arguments[0], arguments.data(), envp.data());
        ::_exit(127);
    }
    m_pid = pid;
}

ServiceProcess::~ServiceProcess() { Stop(); }

bool ServiceProcess::WaitUntilServing(const std::string& name, const std::string& folder,
                                      std::chrono::milliseconds timeout) const
{
    const std::string path = (folder.empty() ? dde::RuntimeFolderPath() : folder) + "/" + name;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (SomebodyListensAt(path))
            return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

int ServiceProcess::Stop(int signal)
{
    if (m_pid <= 0)
        return -1;
    ::kill(m_pid, signal);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool SomebodyListensAt(const std::string& path) { return ConnectTo(path).IsValid(); }

int ListeningPid(const std::string& path)
{
    const UniqueFd fd = ConnectTo(path);
    if (!fd)
        return 0;
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 ? peer.pid : 0;
}

bool ProcessHasEnded(int pid)
{
    if (::kill(pid, 0) != 0)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The program name stands in brackets and may itself hold spaces or ')', so the last ')'
    // counts: in "42 (a) b) Z 1" the state Z lies two characters after it.
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z' || line[close + 2] == 'X';
}

void TerminateProcess(int pid, std::chrono::milliseconds timeout)
{
    // kill takes 0 as the caller's whole process group and -1 as nearly every process, so such ids
    // are turned away.
    if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ProcessHasEnded(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!ProcessHasEnded(pid))
        ::kill(pid, SIGKILL);
}

}  // namespace winlite::testing
