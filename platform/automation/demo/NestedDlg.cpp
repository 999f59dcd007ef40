/*
 * Exchanges the nested dialog's edit with m_strText, which the opener reads after OK, and answers
 * the message button with a box that leaves the dialog open.
 */
#include "NestedDlg.h"

#include "DemoResources.h"

#include "base/Shell.h"

CNestedDlg::CNestedDlg(CWnd* parent) : CDialog(IDD_NESTED, parent) {}

BEGIN_MESSAGE_MAP(CNestedDlg, CDialog)
    ON_BN_CLICKED(IDC_NESTED_MESSAGE, OnMessage)
END_MESSAGE_MAP()

void CNestedDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NESTED_TEXT, m_strText);
}

void CNestedDlg::OnMessage()
{
    AfxMessageBox("This message box belongs to the nested dialog.", MB_OK | MB_ICONINFORMATION);
}
