/*
 * Runs the whole program as one modal dialog: InitInstance returns FALSE once DoModal ends, so no
 * main message loop follows. While the dialog exists, m_pMainWnd points to it, and OnQuitRequest
 * uses that pointer to save its words before the base class ends the program.
 */
#include "GameApp.h"

#include "GameDlg.h"
#include "base/Random.h"
#include "base/Time.h"
#include "res/Dialogs.h"
#include "res/GameStrings.h"
#include "res/Images.h"

CGameApp theApp;

BEGIN_MESSAGE_MAP(CGameApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelpFinder)
END_MESSAGE_MAP()

CGameApp::CGameApp() : CWinApp(nullptr)
{
    winlite::crt::srand(GetTickCount() & 0xFFFF);
}

BOOL CGameApp::InitInstance()
{
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    {
        CGameDlg dialog(nullptr);
        m_pMainWnd = &dialog;
        dialog.DoModal();
        // The dialog is destroyed at the end of this block, so the pointer must not outlive it.
        m_pMainWnd = nullptr;
    }
    return FALSE;
}

void CGameApp::OnQuitRequest()
{
    if (auto* dialog = dynamic_cast<CGameDlg*>(m_pMainWnd))
        dialog->EndOnQuitRequest();
    CWinApp::OnQuitRequest();
}

void CGameApp::OnHelpFinder()
{
    WinHelp(0, HELP_FINDER);
}

winlite::ProgramResources GameResources()
{
    return {kGameStrings, kDialwdImages, kGameDialogs};
}
