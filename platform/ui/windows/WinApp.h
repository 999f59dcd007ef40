#pragma once
// CWinApp: the program's one application object, and the layer's start of a program.
//
//   CGameApp theApp;                    // constructed before main
//   int main(int argc, char** argv) { return winlite::RunApplication(argc, argv, resources); }
//
// RunApplication sets up the display, installs the layer's shell (message boxes, wait
// cursor), registers the program's resources, takes the application name from string
// 57344 when the object was made without one, and calls InitInstance. When InitInstance
// answers FALSE the program ends; otherwise Run keeps a message loop until WM_QUIT.

#include "base/CString.h"
#include "base/CmdTarget.h"
#include "base/Resources.h"
#include "base/StringTable.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/windows/MessageMap.h"
#include "ui/windows/Wnd.h"

#include <functional>
#include <span>

namespace winlite {

// The application name: assigned like the framework's string pointer, but it keeps its own
// copy, so assigning a temporary CString is safe.
class AppName {
public:
    AppName& operator=(const char* text);
    operator const char*() const { return m_set ? m_text.GetString() : nullptr; }  // NOLINT
    bool IsSet() const { return m_set; }

private:
    CString m_text;
    bool m_set = false;
};

struct ProgramResources {
    std::span<const StringResource> strings;
    std::span<const BinaryResource> binaries;
    std::span<const DialogTemplate> dialogs;
};

// The help request of CWinApp::WinHelp, filled in by the help viewer's library. It answers
// FALSE when the viewer cannot be started.
using HelpHandler = std::function<BOOL(HWND owner, const char* helpFile, UINT command, DWORD data)>;
void SetHelpHandler(HelpHandler handler);

// Brings the program up and down; its answer is the process exit code.
int RunApplication(int argc, char** argv, const ProgramResources& resources = {});

}  // namespace winlite

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // A quit request from the system (SIGTERM, SIGINT or SIGHUP) in any state of the program:
    // modal loops, message boxes and waits included. The layer calls it from its pump, never
    // from a signal handler; it does not return. The default ends the program with status 0.
    [[noreturn]] virtual void OnQuitRequest();
    // The display's connection broke: the program ends with status 1 as soon as this returns.
    // Nothing may be drawn or shown here; what a user's files need (putting back what a run set
    // aside) is done here. The default does nothing.
    virtual void OnDisplayLost();

    // The background and text colours of every dialog and message box.
    void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
    // Asks the help viewer for `command` on the program's help file, owned by the active
    // window; shows "Failed to launch help." when the viewer cannot be started.
    virtual void WinHelp(DWORD data, UINT command = HELP_CONTEXT);
    HICON LoadIcon(const char* name) const;

    // Command routing: commands that the active window leaves alone come here.
    BOOL OnCmdMsg(UINT id, UINT code);

    winlite::AppName m_pszAppName;
    CString m_strHelpFilePath;
    const char* m_pszHelpFilePath = nullptr;
    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;

    static const winlite::MessageMap* GetThisMessageMap();
    virtual const winlite::MessageMap* GetMessageMap() const;

private:
    int m_quitCode = 0;  // the code of the WM_QUIT that ended Run, which ExitInstance answers
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The framework's entry: the same as winlite::RunApplication without resources.
int AfxWinMain(int argc, char** argv);
