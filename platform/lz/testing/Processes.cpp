/*
 * Helpers for tests that run other programs: one looks a program up in PATH, one runs it with its
 * streams redirected and waits for its exit code, and one counts this process's open descriptors.
 */
#include "lz/testing/Processes.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace winlite::testing {
namespace {

bool Redirect(const std::string& path, int target, int flags)
{
    // An empty path leaves the stream as inherited from the parent.
    if (path.empty())
        return true;
    const int fd = open(path.c_str(), flags, 0644);
    if (fd < 0)
        return false;
    dup2(fd, target);
    close(fd);
    return true;
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv, const std::string& inputPath, const std::string& outputPath)
{
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // execvp needs a null pointer after the last argument; the others point into argv's strings.
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The child leaves through _exit, so it neither runs the parent's exit handlers nor
        // flushes its copied stdio buffers. A failed redirection and a failed execvp both give
        // 127.
        if (!Redirect(inputPath, STDIN_FILENO, O_RDONLY) || !Redirect(outputPath, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC))
            _exit(127);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit code and answers -1, as a failed fork does.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool HaveProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
        // Without a further colon this was the last folder, and the empty rest ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

int OpenDescriptorCount()
{
    int count = 0;
    // The count includes the descriptor that the iteration itself holds open, so compare two
    // counts rather than reading one alone.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

}  // namespace winlite::testing
