#pragma once
// The seams between code without windows and the windowing layer that fills them.
//
// Code such as the word list calls AfxMessageBox, the wait cursor and ExitProcess; the
// windowing layer installs a Shell that shows real message boxes. Until then the default shell
// writes each message to stderr and answers IDOK (IDNO to Yes/No questions).

#include "base/CString.h"
#include "base/CmdTarget.h"
#include "base/Types.h"

namespace winlite {

class Shell {
public:
    virtual ~Shell() = default;

    // Shows a modal message box and answers the button pressed (IDOK, IDYES, IDNO...).
    virtual int MessageBox(const CString& text, UINT style);
    virtual void BeginWaitCursor();
    virtual void EndWaitCursor();
    // The caption of message boxes: by default string 57344 of the string table.
    virtual CString ApplicationTitle() const;
    [[noreturn]] virtual void ExitProcess(UINT code);
};

// Installs the shell for all later calls; nullptr restores the default. The caller keeps
// ownership and keeps the shell alive while it is installed.
void InstallShell(Shell* shell);
Shell& CurrentShell();

// The string id of the application title.
inline constexpr UINT kApplicationTitleId = 57344;

}  // namespace winlite

// Shows text in a message box; a style without an icon gets the exclamation icon for OK,
// OK/Cancel, Yes/No and Yes/No/Cancel boxes, as the framework does.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The same with string idPrompt of the string table as the text.
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// Ends the program with this exit code.
[[noreturn]] void ExitProcess(UINT code);
