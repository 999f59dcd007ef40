/*
 * Fills the demo dialog's controls, answers its buttons and hands its entries to the caller.
 * OnInitDialog prepares the picture button and the colour list; the message map then sends clicks
 * to the handlers, which write their outcome into a static text of the dialog. DoDataExchange ties
 * the name and colour controls to the public members, which the caller reads after an end by OK.
 */
#include "DemoDlg.h"

#include "DemoResources.h"
#include "NestedDlg.h"

#include "base/Shell.h"

namespace {
// Added unsorted on purpose: the list sorts them.
constexpr const char* kColours[] = {"Silver", "Red", "Green", "Blue", "Yellow"};
}  // namespace

CDemoDlg::CDemoDlg() : CDialog(IDD_DEMO) {}

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_BN_CLICKED(IDC_PICTURE, OnPicture)
    ON_BN_CLICKED(IDC_NESTED, OnNested)
    ON_BN_CLICKED(IDC_EXCLAMATION, OnExclamation)
    ON_BN_CLICKED(IDC_INFORMATION, OnInformation)
    ON_BN_CLICKED(IDC_QUESTION, OnQuestion)
    ON_BN_CLICKED(IDC_PLAIN, OnPlain)
END_MESSAGE_MAP()

BOOL CDemoDlg::OnInitDialog()
{
    m_picture.AutoLoad(IDC_PICTURE, this);
    for (const char* colour : kColours)
        SendDlgItemMessage(IDC_COLOUR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
    // Index 0 counts in the sorted list (CBS_SORT in the template), so Blue is selected although
    // Silver was added first.
    SendDlgItemMessage(IDC_COLOUR, CB_SETCURSEL, 0);
    return CDialog::OnInitDialog();
}

void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    // Checks the member that the line above has just exchanged, so the two must stay in this
    // order.
    DDV_MaxChars(pDX, m_strName, kMaxNameLength);
    DDX_CBString(pDX, IDC_COLOUR, m_strColour);
}

void CDemoDlg::ShowStatus(const char* text) { SetDlgItemText(IDC_STATUS, text); }

void CDemoDlg::OnPicture()
{
    ++m_nPresses;
    CString text;
    text.Format("Pressed %d times", m_nPresses);
    SetDlgItemText(IDC_PRESSES, text);
}

void CDemoDlg::OnNested()
{
    CNestedDlg dialog(this);
    if (dialog.DoModal() == IDOK) {
        CString text;
        text.Format("Nested dialog: OK \"%s\"", static_cast<const char*>(dialog.m_strText));
        ShowStatus(text);
    } else {
        ShowStatus("Nested dialog: Cancel");
    }
}

void CDemoDlg::OnExclamation()
{
    AfxMessageBox("Something needs your attention.", MB_OK | MB_ICONEXCLAMATION);
    ShowStatus("Exclamation: OK");
}

void CDemoDlg::OnInformation()
{
    AfxMessageBox("All controls of the demo are working.", MB_OK | MB_ICONINFORMATION);
    ShowStatus("Information: OK");
}

void CDemoDlg::OnQuestion()
{
    int answer = AfxMessageBox("Do you like grey dialogs?", MB_YESNO | MB_ICONQUESTION);
    // An answer other than IDYES counts as No.
    ShowStatus(answer == IDYES ? "Question: Yes" : "Question: No");
}

void CDemoDlg::OnPlain()
{
    AfxMessageBox("This message names no icon.", MB_OK);
    ShowStatus("Plain: OK");
}
