/*
 * Each WinHelp call becomes work for one viewer process. HelpRequest finds the viewer program,
 * turns the help file's name into a host path and passes both to ViewerProcess::Show with the
 * owner's place and the program's title. After a successful start it registers a work source with
 * the Desktop, which notices the viewer's end and reactivates the program's window.
 * InstallHelpViewer ties one such request to the framework's help handler.
 */
#include "help/HelpRequest.h"

#include "base/Shell.h"
#include "base/Ascii.h"
#include "dos/Drives.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/Messages.h"
#include "ui/windows/WinApp.h"
#include "ui/windows/Wnd.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace winlite::help {
namespace {

constexpr const char* kViewerName = "winlite-help";

// The file type is tested as well because access() with X_OK also succeeds for a directory that
// can be searched. With the error code, a missing path gives false instead of an exception.
bool IsExecutable(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Gives "X,Y,W,H": a window from 40,30 to 240,130 becomes "40,30,200,100". Without a window the
// text is empty, and the viewer is started without --owner.
std::string Placement(HWND owner)
{
    CWnd* window = CWnd::FromHandle(owner);
    if (!window)
        return {};
    RECT rect{};
    window->GetWindowRect(&rect);
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right - rect.left) + "," + std::to_string(rect.bottom - rect.top);
}

// The help file's path may come as a DOS path or as a host path; either way its components
// are found without regard to case, so "DIALWD.HLP" finds dialwd.hlp.
std::string HostHelpFile(const char* helpFile)
{
    if (!helpFile || !*helpFile)
        return {};
    // A leading slash marks a host path, which goes through its DOS form so that both kinds share
    // one lookup; if it has no DOS form, it is used as given.
    const std::string dosPath = helpFile[0] == '/' ? dos::ToDosPath(helpFile) : std::string(helpFile);
    return dosPath.empty() ? std::string(helpFile) : dos::ToHostPath(dosPath.c_str());
}

}  // namespace

std::optional<std::filesystem::path> FindViewerIn(const std::filesystem::path& folder)
{
    std::error_code error;
    // When the folder cannot be opened, the iterator equals the end and the loop is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (EqualIgnoringCase(path.filename().string(), kViewerName) && IsExecutable(path))
            return path;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindViewerProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        if (auto beside = FindViewerIn(self.parent_path()))
            return beside;
    }
    const char* useBuilt = std::getenv("WINLITE_BUILD_HELP_VIEWER");
    // Just the exact text "0" turns the build's viewer off; when unset or set to anything else, it
    // is still tried.
    if (useBuilt && std::string_view(useBuilt) == "0")
        return std::nullopt;
    // Set by the build: where it puts the viewer.
    const std::filesystem::path built = WINLITE_HELP_VIEWER_IN_BUILD;
    if (IsExecutable(built))
        return built;
    return std::nullopt;
}

HelpRequest::HelpRequest(ProgramFinder findProgram) : m_findProgram(std::move(findProgram)) {}

HelpRequest::~HelpRequest()
{
    // Both callbacks hold a plain `this`, so they must not stay registered after the request is
    // gone.
    if (m_watchToken)
        Desktop::Instance().RemoveWorkSource(m_watchToken);
}

void HelpRequest::WatchForTheViewersEnd()
{
    if (m_watchToken)
        return;
    // The descriptor is asked for anew on each call, so one watch also follows a viewer started
    // later for another file.
    const auto viewersEnd = [this](std::vector<pollfd>& files) {
        if (const int fd = m_viewer.EndedFd(); fd >= 0)
            files.push_back(pollfd{fd, POLLIN, 0});
    };
    m_watchToken = Desktop::Instance().AddWorkSource(viewersEnd, [this] {
        if (m_viewer.IsRunning())
            return;
        Desktop& desktop = Desktop::Instance();
        // The token is cleared along with the removal, so the next request can register a watch
        // again.
        desktop.RemoveWorkSource(std::exchange(m_watchToken, 0));
        if (CWnd* active = desktop.ActiveWindow())
            desktop.Activate(active);
    });
}

BOOL HelpRequest::operator()(HWND owner, const char* helpFile, UINT command, DWORD data)
{
    // Handled before the lookups, so quitting succeeds even without a viewer program or a help
    // file.
    if (command == HELP_QUIT) {
        m_viewer.Quit();
        return TRUE;
    }
    const std::optional<std::filesystem::path> program = m_findProgram();
    const std::string hostFile = HostHelpFile(helpFile);
    if (!program || hostFile.empty())
        return FALSE;
    const std::string caption(CurrentShell().ApplicationTitle().View());
    if (!m_viewer.Show({*program, hostFile, command, data, Placement(owner), caption}))
        return FALSE;
    WatchForTheViewersEnd();
    return TRUE;
}

void InstallHelpViewer()
{
    // Made first, so that it outlives the request that the help handler keeps to the end.
    Desktop::Instance();
    // The viewer process outlives any one request, as the system's help viewer does.
    auto request = std::make_shared<HelpRequest>();
    // HelpRequest cannot be copied, so the handler shares ownership of it, and copies of the
    // handler use the same viewer.
    SetHelpHandler([request](HWND owner, const char* helpFile, UINT command, DWORD data) {
        return (*request)(owner, helpFile, command, data);
    });
}

}  // namespace winlite::help
