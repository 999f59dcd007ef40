#include "SetupApp.h"

#include "SetupDlg.h"
#include "SetupIni.h"
#include "res/Dialogs.h"
#include "res/Images.h"
#include "res/SetupStrings.h"

CSetupApp theApp;

CSetupApp::CSetupApp() : CWinApp(nullptr) {}

CSetupApp::~CSetupApp() = default;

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

void CSetupApp::OnDisplayLost()
{
    if (m_pRunFiles)
        m_pRunFiles->GiveBackAll();
}

void CSetupApp::OnQuitRequest()
{
    if (m_pRunFiles)
        m_pRunFiles->GiveBackAll();
    m_savedDrive.Restore();
    CWinApp::OnQuitRequest();
}

winlite::ProgramResources SetupResources()
{
    return {kSetupStrings, kSetupImages, kSetupDialogs};
}
