/*
 * Stands in for the program's shell during a test. The constructor installs the object, the
 * destructor brings back the default shell, and the calls between them go into one list in the
 * order they came.
 */
#include "base/testing/ScriptedShell.h"

namespace winlite::testing {

ScriptedShell::ScriptedShell() { InstallShell(this); }

ScriptedShell::~ScriptedShell() { InstallShell(nullptr); }

std::vector<ShellCall> ScriptedShell::MessageBoxes() const
{
    std::vector<ShellCall> boxes;
    for (const auto& call : m_calls) {
        if (call.kind == ShellCall::Kind::messageBox)
            boxes.push_back(call);
    }
    return boxes;
}

// The title stays; a wait still open at this point would take the depth to -1 when it ends.
void ScriptedShell::Clear()
{
    m_calls.clear();
    m_answers.clear();
    m_waitDepth = 0;
    m_waitBegins = 0;
}

int ScriptedShell::MessageBox(const CString& text, UINT style)
{
    m_calls.push_back({ShellCall::Kind::messageBox, text, style});
    // Queued answers go out in the order given, whatever buttons the box has.
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    const UINT buttons = style & MB_TYPEMASK;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDNO : IDOK;
}

void ScriptedShell::BeginWaitCursor()
{
    m_calls.push_back({ShellCall::Kind::beginWaitCursor, CString(), 0});
    ++m_waitDepth;
    ++m_waitBegins;
}

void ScriptedShell::EndWaitCursor()
{
    m_calls.push_back({ShellCall::Kind::endWaitCursor, CString(), 0});
    --m_waitDepth;
}

void ScriptedShell::ExitProcess(UINT code)
{
    m_calls.push_back({ShellCall::Kind::exitProcess, CString(), code});
    // The throw keeps the promise of [[noreturn]]: the caller never gets control back.
    throw ProcessExit{code};
}

}  // namespace winlite::testing
