/*
 * Takes a program from its application object to its exit code. The object's constructor records
 * it, so it must exist before RunApplication, which attaches the quit requests, display, shell,
 * waiter and extensions in that order and then hands control to InitInstance and Run. Guards on
 * the stack detach all of these but the display in reverse order on return. Run pumps messages
 * until WM_QUIT, whose wParam becomes the quit code.
 */
#include "ui/windows/WinApp.h"

#include "base/StringTable.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/ModalLoop.h"
#include "ui/windows/PaintContext.h"
#include "ui/windows/ProgramExtension.h"
#include "ui/windows/QuitRequests.h"
#include "ui/windows/WindowShell.h"
#include "ui/windows/WindowWaiter.h"
#include "ui/backend/SdlBackend.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace winlite {
namespace {

CWinApp*& CurrentApp()
{
    // A local static is ready at its first use, so an application object built by another file's
    // static initialiser can already register here.
    static CWinApp* app = nullptr;
    return app;
}

HelpHandler& CurrentHelpHandler()
{
    static HelpHandler handler;
    return handler;
}

CString HelpFilePath()
{
    std::error_code error;
    // The link names the running executable whatever argv or the working directory say:
    // /opt/app/demo.exe gives /opt/app/demo.HLP. If it can't be read, the path is empty.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return CString();
    program.replace_extension(".HLP");
    return CString(program.string().c_str());
}

}  // namespace

AppName& AppName::operator=(const char* text)
{
    // Null stores an empty text and leaves the name unset, while "" counts as set and so keeps
    // RunApplication from looking up the title.
    m_set = text != nullptr;
    m_text = text ? text : "";
    return *this;
}

void SetHelpHandler(HelpHandler handler)
{
    CurrentHelpHandler() = std::move(handler);
}

int RunApplication(int, char**, const ProgramResources& resources)
{
    RegisterFrameworkStrings();
    if (!resources.strings.empty())
        RegisterStringTable(resources.strings);
    if (!resources.binaries.empty())
        RegisterResources(resources.binaries);
    if (!resources.dialogs.empty())
        RegisterDialogTemplates(resources.dialogs);

    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fputs("winlite: the program has no application object\n", stderr);
        return 1;
    }
    // Before the display starts threads of its own, which keep the handlers as they are.
    QuitRequests quitRequests;
    Desktop::Instance().SetQuitRequests(&quitRequests);
    // Declared after quitRequests, so it is destroyed first and the desktop drops its pointer
    // while the object still exists.
    struct QuitRequestsGuard {
        ~QuitRequestsGuard() { Desktop::Instance().SetQuitRequests(nullptr); }
    } quitRequestsGuard;
    std::unique_ptr<DisplayBackend> backend = CreateSdlBackend();
    if (!backend)
        return 1;
    Desktop::Instance().SetBackend(std::move(backend));

    WindowShell shell;
    InstallShell(&shell);
    struct ShellGuard {
        ~ShellGuard() { InstallShell(nullptr); }
    } shellGuard;
    WindowWaiter waiter;
    InstallWaiter(&waiter);
    struct WaiterGuard {
        ~WaiterGuard() { InstallWaiter(nullptr); }
    } waiterGuard;

    if (!app->m_pszAppName.IsSet()) {
        const char* title = FindString(AFX_IDS_APP_TITLE);
        app->m_pszAppName = title ? title : "";
    }
    app->m_strHelpFilePath = HelpFilePath();
    // Points into m_strHelpFilePath, so it holds only as long as that string is left unchanged.
    app->m_pszHelpFilePath = app->m_strHelpFilePath.GetString();

    StartProgramExtension();
    // The last guard declared is the first to run: extensions stop while the waiter and the shell
    // are still installed.
    struct ExtensionGuard {
        ~ExtensionGuard() { StopProgramExtension(); }
    } extensionGuard;

    int exitCode = 0;
    // CWinApp::Run ends by calling ExitInstance itself, so only the path that skips the loop calls
    // it here.
    if (app->InitInstance())
        exitCode = app->Run();
    else
        exitCode = app->ExitInstance();
    return exitCode;
}

}  // namespace winlite

CWinApp::CWinApp(const char* appName)
{
    if (appName)
        m_pszAppName = appName;
    winlite::CurrentApp() = this;
}

CWinApp::~CWinApp()
{
    // A later application object may have taken the slot; destroying an earlier one must not clear
    // it.
    if (winlite::CurrentApp() == this)
        winlite::CurrentApp() = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    winlite::Desktop& desktop = winlite::Desktop::Instance();
    for (;;) {
        MSG msg;
        if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                m_quitCode = static_cast<int>(msg.wParam);
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        desktop.WaitForWork();
    }
    return ExitInstance();
}

void CWinApp::OnQuitRequest() { ExitProcess(0); }

int CWinApp::ExitInstance()
{
    return m_quitCode;
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text)
{
    winlite::Desktop::Instance().Paint().SetDialogColors(background, text);
}

void CWinApp::WinHelp(DWORD data, UINT command)
{
    winlite::Desktop& desktop = winlite::Desktop::Instance();
    desktop.SetCapture(nullptr);
    const winlite::HelpHandler& handler = winlite::CurrentHelpHandler();
    BOOL started = FALSE;
    {
        // The inner block ends the wait cursor before the failure box can open.
        CWaitCursor wait;
        if (handler)
            started = handler(::GetActiveWindow(), m_pszHelpFilePath ? m_pszHelpFilePath : "", command, data);
    }
    // Closing a viewer that was never started is no failure.
    if (!started && command != HELP_QUIT)
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_OK);
}

HICON CWinApp::LoadIcon(const char* name) const
{
    return ::LoadIcon(nullptr, name);
}

BOOL CWinApp::OnCmdMsg(UINT id, UINT code)
{
    // The handler gets the id in the low word and the code in the high word. Without a matching
    // entry, FALSE tells the caller that the command was not taken.
    if (const auto* entry = GetMessageMap()->FindCommand(id, code)) {
        entry->call(*this, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0);
        return TRUE;
    }
    return FALSE;
}

const winlite::MessageMap* CWinApp::GetThisMessageMap()
{
    static const winlite::MessageMap map(nullptr, {});
    return &map;
}

const winlite::MessageMap* CWinApp::GetMessageMap() const
{
    return GetThisMessageMap();
}

CWinApp* AfxGetApp()
{
    return winlite::CurrentApp();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    return winlite::RunApplication(argc, argv);
}
