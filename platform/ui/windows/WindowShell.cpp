/*
 * Serves the shell's requests with the windowing layer: message boxes through MessageBoxWindow,
 * the wait cursor through the Desktop's backend. Wait cursor calls nest by a depth count kept in
 * the object. The title comes from the application object when it has a name, else from the base
 * shell.
 */
#include "ui/windows/WindowShell.h"

#include "base/StringTable.h"
#include "ui/windows/ProgramExtension.h"
#include "ui/windows/Desktop.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/WinApp.h"

#include <cstdio>
#include <cstdlib>

namespace winlite {

namespace {
constexpr StringResource kFrameworkStrings[] = {
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
    {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
};
}  // namespace

void RegisterFrameworkStrings()
{
    // The initialiser of the static runs once, so a second call adds nothing.
    static const bool registered = [] {
        RegisterStringTable(kFrameworkStrings);
        return true;
    }();
    (void)registered;
}

int WindowShell::MessageBox(const CString& text, UINT style)
{
    MessageBoxWindow box(text, ApplicationTitle(), style);
    return box.Show();
}

void WindowShell::BeginWaitCursor()
{
    if (m_waitDepth++ == 0)
        Desktop::Instance().Backend().SetCursor(CursorShape::Wait);
}

void WindowShell::EndWaitCursor()
{
    // An end without a beginning is ignored; a negative depth would keep the next BeginWaitCursor
    // from showing the cursor.
    if (m_waitDepth == 0)
        return;
    if (--m_waitDepth == 0)
        Desktop::Instance().Backend().SetCursor(CursorShape::Arrow);
}

CString WindowShell::ApplicationTitle() const
{
    if (const CWinApp* app = AfxGetApp(); app && app->m_pszAppName.IsSet())
        return CString(static_cast<const char*>(app->m_pszAppName));
    return Shell::ApplicationTitle();
}

void WindowShell::ExitProcess(UINT code)
{
    // What runs beside the program (the automation socket) goes away with it, also when it
    // ends from inside a handler.
    StopProgramExtension();
    std::fflush(nullptr);
    std::exit(static_cast<int>(code));
}

}  // namespace winlite
