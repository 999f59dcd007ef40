/*
 * Turns the command line into options and runs one viewer session from them. The parser refuses
 * the whole command line at the first argument it cannot use. InitInstance then loads the help
 * file and shows it in a modal dialog, or shows a message box when loading fails. Both ways end
 * with FALSE, because the session is already over when the modal call returns. Requests from the
 * starting program are watched in either case.
 */
#include "help/viewer/HelpViewerApp.h"

#include "base/CString.h"
#include "base/Shell.h"
#include "dos/Drives.h"
#include "help/HelpFile.h"
#include "help/viewer/HelpViewerDlg.h"
#include "ui/windows/Desktop.h"

#include <cstdlib>
#include <string_view>

namespace {

// The whole text has to be a number: "11" gives 11, while "11x" stops at the x and is refused. The
// copy supplies the terminator that strtoul needs and a string_view does not promise.
bool ParseNumber(std::string_view text, unsigned long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const std::string copy(text);
    value = std::strtoul(copy.c_str(), &end, 10);
    return end && *end == '\0';
}

// Reads X,Y,W,H and answers edges: "10,20,300,200" becomes left 10, top 20, right 310, bottom 220.
std::optional<CRect> ParseRect(std::string_view text)
{
    LONG values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',');
        // The first three numbers must be followed by a comma and the fourth must not, so three or
        // five parts are refused.
        if ((comma == std::string_view::npos) != (i == 3))
            return std::nullopt;
        const std::string part(text.substr(0, comma));
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        // An empty part also leaves *end at the terminator, so it needs its own test. The range
        // keeps the sums below well inside a LONG.
        if (part.empty() || *end != '\0' || value < -32768 || value > 32767)
            return std::nullopt;
        values[i] = static_cast<LONG>(value);
        text = i == 3 ? std::string_view{} : text.substr(comma + 1);
    }
    return CRect(values[0], values[1], values[0] + values[2], values[1] + values[3]);
}

}  // namespace

std::optional<HelpViewerOptions> ParseHelpViewerArguments(int argc, char** argv)
{
    HelpViewerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long number = 0;
        // When the value is absent or no number, the condition fails and the argument falls
        // through to the last branch, which refuses it. A second file name ends there too.
        if (argument == "--command" && hasValue && ParseNumber(argv[i + 1], number)) {
            options.command = static_cast<UINT>(number);
            ++i;
        } else if (argument == "--data" && hasValue && ParseNumber(argv[i + 1], number)) {
            options.data = static_cast<DWORD>(number);
            ++i;
        } else if (argument == "--caption" && hasValue) {
            options.caption = argv[++i];
        } else if (argument == "--owner" && hasValue) {
            options.ownerRect = ParseRect(argv[++i]);
            if (!options.ownerRect)
                return std::nullopt;
        } else if (!argument.starts_with("--") && options.helpFile.empty()) {
            options.helpFile = argument;
        } else {
            return std::nullopt;
        }
    }
    if (options.helpFile.empty())
        return std::nullopt;
    return options;
}

CHelpViewerApp::CHelpViewerApp() : CWinApp("Help") {}

BOOL CHelpViewerApp::InitInstance()
{
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    // Done before the file is loaded, so that a message about a failed load already bears the
    // caption.
    if (!m_options.caption.empty())
        m_pszAppName = m_options.caption.c_str();

    std::string error;
    const auto file = winlite::help::HelpFile::Load(m_options.helpFile, &error);
    if (!file) {
        // The program that asked knows its help file by its DOS path.
        std::string name = winlite::dos::ToDosPath(m_options.helpFile);
        if (name.empty())
            name = m_options.helpFile;
        CString message;
        if (error.empty())
            message.Format("Cannot open the help file %s.", name.c_str());
        else
            message.Format("Cannot open the help file %s: %s.", name.c_str(), error.c_str());
        // The starting program may ask the viewer to close (it ends) while this is shown.
        const ViewerRequests::Watch quitWatch(m_requests, [](const ViewerRequests::Requests& requests) {
            if (CWnd* box = winlite::Desktop::Instance().ActiveWindow(); box && requests.quit)
                box->PostMessage(WM_CLOSE);
        });
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CHelpViewerDlg dialog(*file, m_options.ownerRect, &m_requests);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog is a local object, so the pointer must not outlast it.
    m_pMainWnd = nullptr;
    return FALSE;
}
