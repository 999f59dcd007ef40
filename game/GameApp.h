#pragma once
// The game's application object: seeds the random generator, sets the dialog colours and
// runs the game dialog; the program ends when the dialog closes, or on a quit request from
// the system, which saves the words the player added first.

#include "ui/windows/WinApp.h"

class CGameApp : public CWinApp {
public:
    CGameApp();
    BOOL InitInstance() override;
    [[noreturn]] void OnQuitRequest() override;

protected:
    // The framework's help command (F1): the Help Topics of the help file.
    void OnHelpFinder();

    DECLARE_MESSAGE_MAP()
};

extern CGameApp theApp;

// Everything the program registers at start: the string table, the dialog templates, the
// key faces and the icon.
winlite::ProgramResources GameResources();
