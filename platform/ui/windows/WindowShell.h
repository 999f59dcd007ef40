#pragma once
// The layer's shell: AfxMessageBox, the wait cursor and ExitProcess of code without windows
// come here once the program runs on the windowing layer.

#include "base/Shell.h"

namespace winlite {

class WindowShell : public Shell {
public:
    int MessageBox(const CString& text, UINT style) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    CString ApplicationTitle() const override;
    [[noreturn]] void ExitProcess(UINT code) override;

    int WaitCursorDepth() const { return m_waitDepth; }

private:
    int m_waitDepth = 0;
};

// The framework's own strings ("Please enter no more than %1 characters." ...).
void RegisterFrameworkStrings();

}  // namespace winlite
