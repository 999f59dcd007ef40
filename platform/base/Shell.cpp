/*
 * Routes message boxes, the wait cursor and program exit to whichever shell is installed at the
 * moment of the call. The free functions and cursor classes hold no shell of their own but ask
 * CurrentShell() each time, which falls back to a built-in shell that writes to stderr.
 */
#include "base/Shell.h"

#include <cstdio>
#include <cstdlib>

namespace winlite {
namespace {

Shell& DefaultShell()
{
    static Shell shell;
    return shell;
}

Shell*& InstalledShell()
{
    static Shell* shell = nullptr;
    return shell;
}

UINT WithDefaultIcon(UINT type)
{
    // An icon the caller chose stays; only a style with no icon bits can gain one below.
    if ((type & MB_ICONMASK) != 0)
        return type;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return type | MB_ICONEXCLAMATION;
    default:
        return type;
    }
}

}  // namespace

int Shell::MessageBox(const CString& text, UINT style)
{
    std::fprintf(stderr, "%s: %s\n", ApplicationTitle().GetString(), text.GetString());
    const UINT buttons = style & MB_TYPEMASK;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDNO : IDOK;
}

void Shell::BeginWaitCursor() {}

void Shell::EndWaitCursor() {}

CString Shell::ApplicationTitle() const
{
    CString title;
    title.LoadString(kApplicationTitleId);
    return title;
}

void Shell::ExitProcess(UINT code)
{
    // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
    // written out here first.
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(code));
}

void InstallShell(Shell* shell) { InstalledShell() = shell; }

Shell& CurrentShell()
{
    Shell* shell = InstalledShell();
    return shell ? *shell : DefaultShell();
}

}  // namespace winlite

int AfxMessageBox(const char* text, UINT type, UINT /*helpId*/)
{
    return winlite::CurrentShell().MessageBox(CString(text), winlite::WithDefaultIcon(type));
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(idPrompt);
    // Goes through the text form, so the default icon is chosen in one place.
    return AfxMessageBox(text.GetString(), type, helpId);
}

void ExitProcess(UINT code)
{
    winlite::CurrentShell().ExitProcess(code);
    std::_Exit(static_cast<int>(code));  // a shell whose ExitProcess returns still ends the program
}

void CCmdTarget::BeginWaitCursor() { winlite::CurrentShell().BeginWaitCursor(); }

void CCmdTarget::EndWaitCursor() { winlite::CurrentShell().EndWaitCursor(); }

CWaitCursor::CWaitCursor() { winlite::CurrentShell().BeginWaitCursor(); }

// Asks for the shell anew, so the end goes to the one installed now, even if another received the
// begin.
CWaitCursor::~CWaitCursor() { winlite::CurrentShell().EndWaitCursor(); }
