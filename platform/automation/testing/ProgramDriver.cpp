/*
 * Joins a ChildProcess to the AutomationSession it inherits: both get the same socket path in the
 * private folder, the program through its environment. The calls after Start() pass on to the
 * process or read its output files.
 */
#include "automation/testing/ProgramDriver.h"

#include "automation/AutomationServer.h"

namespace winlite::automation::testing {

ProgramDriver::ProgramDriver() : AutomationSession((folder.Path() / "automation").string()) {}

// The process is a member and the folder a base, so the program is stopped before its folder is
// removed.
ProgramDriver::~ProgramDriver() = default;

void ProgramDriver::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment)
{
    // m_process stays set after the program has ended, so a driver cannot start a second one.
    if (m_process)
        throw DriverError("the driver has started its program already");
    ProcessOptions options;
    options.arguments.push_back(program.string());
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = {"SDL_VIDEODRIVER=offscreen",
                           std::string(AutomationServer::kEnvironmentVariable) + "=" + SocketPath()};
    // Added last because ChildProcess keeps the last setting of a name: a caller's SDL_VIDEODRIVER
    // replaces offscreen.
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.output = Folder() / "stdout";
    options.errors = Folder() / "stderr";
    m_process.emplace(options);
}

std::optional<int> ProgramDriver::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!m_process)
        throw DriverError("no program was started");
    return m_process->WaitForExit(timeout);
}

bool ProgramDriver::Running()
{
    return m_process && m_process->Running();
}

bool ProgramDriver::Signal(int signal)
{
    return m_process && m_process->Signal(signal);
}

long ProgramDriver::PeakMemoryKilobytes() const
{
    return m_process ? m_process->PeakMemoryKilobytes() : 0;
}

std::string ProgramDriver::Output() const
{
    return ReadFile(Folder() / "stdout");
}

std::string ProgramDriver::Errors() const
{
    return ReadFile(Folder() / "stderr");
}

}  // namespace winlite::automation::testing
