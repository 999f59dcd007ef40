/*
 * Runs the main dialog between two drive calls: the global object's constructor notes the current
 * drive before InitInstance runs, and its destructor selects it again at exit.
 */
#include "SetupApp.h"

#include "SetupDlg.h"
#include "SetupIni.h"
#include "dos/Directories.h"
#include "res/Dialogs.h"
#include "res/Images.h"
#include "res/SetupStrings.h"

CSetupApp theApp;

CSetupApp::CSetupApp() : CWinApp(nullptr), m_nSavedDrive(0)
{
    unsigned drive = 0;
    winlite::crt::_dos_getdrive(&drive);
    m_nSavedDrive = static_cast<std::uint16_t>(drive);
}

CSetupApp::~CSetupApp()
{
    unsigned drives = 0;
    winlite::crt::_dos_setdrive(m_nSavedDrive, &drives);
}

BOOL CSetupApp::InitInstance()
{
    m_pszAppName = GetSetupIniString("Setup", "Caption");
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    {
        CSetupDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
    }
    // The dialog was destroyed at the closing brace, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    return FALSE;
}

winlite::ProgramResources SetupResources()
{
    return {kSetupStrings, kSetupImages, kSetupDialogs};
}
