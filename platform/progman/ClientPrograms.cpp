#include "progman/ClientPrograms.h"

#include "base/UniqueFd.h"
#include "progman/StateText.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace winlite::progman {
namespace {

// The start time, field 22 of /proc/PID/stat; the fields after the program's name (which may
// hold spaces and parentheses, so it ends at the last ')') begin with field 3.
std::uint64_t StartTimeOf(int pid)
{
    if (pid <= 0)
        return 0;
    // Read by hand: it is read for every conversation, and the line is short.
    const UniqueFd file(::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    char buffer[1024];
    const ssize_t size = file ? ::read(file.Get(), buffer, sizeof buffer) : -1;
    if (size <= 0)
        return 0;
    const std::string_view stat(buffer, static_cast<std::size_t>(size));
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    std::string_view fields = stat.substr(nameEnd + 1);
    constexpr int kStartTimeIndex = 22 - 3;
    for (int index = 0;; ++index) {
        const auto begin = fields.find_first_not_of(' ');
        if (begin == std::string_view::npos)
            return 0;
        fields.remove_prefix(begin);
        const auto end = fields.find(' ');
        if (index == 0 && fields.starts_with('Z'))
            return 0;  // a process that has ended and waits to be reaped
        if (index == kStartTimeIndex)
            return ParseUnsigned(fields.substr(0, end)).value_or(0);
        if (end == std::string_view::npos)
            return 0;
        fields.remove_prefix(end);
    }
}

}  // namespace

ClientProgram ClientProgramOf(int pid) { return ClientProgram{pid, StartTimeOf(pid)}; }

bool IsRunning(const ClientProgram& client)
{
    const std::uint64_t started = StartTimeOf(client.pid);
    return started != 0 && started == client.started;
}

}  // namespace winlite::progman
