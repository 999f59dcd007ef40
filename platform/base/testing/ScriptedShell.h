#pragma once
// A shell for tests: it records every call, answers message boxes from a script, and turns
// ExitProcess into an exception that the test catches.
//
//     winlite::testing::ScriptedShell shell;   // installed for its lifetime
//     shell.QueueAnswer(IDYES);
//     EXPECT_THROW(list.SaveIfModified(), winlite::testing::ProcessExit);

#include "base/Shell.h"

#include <deque>
#include <vector>

namespace winlite::testing {

struct ProcessExit {
    UINT code;
};

struct ShellCall {
    enum class Kind { messageBox, beginWaitCursor, endWaitCursor, exitProcess };
    Kind kind;
    CString text;  // message boxes only
    UINT value;    // the style of a message box, the code of an exit
};

class ScriptedShell : public Shell {
public:
    ScriptedShell();  // installs itself
    ScriptedShell(const ScriptedShell&) = delete;
    ScriptedShell& operator=(const ScriptedShell&) = delete;
    ~ScriptedShell() override;  // restores the default shell

    // The next message box answers this; with the queue empty, OK boxes answer IDOK and
    // Yes/No boxes IDNO.
    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    void SetApplicationTitle(const CString& title) { m_title = title; }

    const std::vector<ShellCall>& Calls() const { return m_calls; }
    // Only the message boxes, in order.
    std::vector<ShellCall> MessageBoxes() const;
    // Begin calls minus end calls so far.
    int WaitCursorDepth() const { return m_waitDepth; }
    int WaitCursorBegins() const { return m_waitBegins; }
    void Clear();

    int MessageBox(const CString& text, UINT style) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    CString ApplicationTitle() const override { return m_title; }
    [[noreturn]] void ExitProcess(UINT code) override;

private:
    std::deque<int> m_answers;
    std::vector<ShellCall> m_calls;
    CString m_title = "Test";
    int m_waitDepth = 0;
    int m_waitBegins = 0;
};

}  // namespace winlite::testing
