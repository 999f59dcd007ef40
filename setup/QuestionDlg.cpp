/*
 * Shows one question and records which of three buttons ended it. All three close through OnOK, so
 * a caller has to rule out IDCANCEL from DoModal before it reads m_nAnswer.
 */
#include "QuestionDlg.h"

#include "SetupIni.h"
#include "res/Dialogs.h"

BEGIN_MESSAGE_MAP(CQuestionDlg, CDialog)
    ON_BN_CLICKED(IDC_YES, OnYes)
    ON_BN_CLICKED(IDC_NO, OnNo)
    ON_BN_CLICKED(IDC_YES_TO_ALL, OnYesToAll)
END_MESSAGE_MAP()

CQuestionDlg::CQuestionDlg(const CString& strQuestion, CWnd* pParent)
    : CDialog(IDD_QUESTION, pParent), m_strQuestion(strQuestion)
{
}

CQuestionDlg::~CQuestionDlg() = default;

void CQuestionDlg::DoDataExchange(CDataExchange*) {}

// Not centred: the dialog stays where its template places it.
BOOL CQuestionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetSetupIniString("Setup", "Caption"));
    SetDlgItemText(IDC_QUESTION, m_strQuestion);
    return TRUE;
}

void CQuestionDlg::OnYes()
{
    m_nAnswer = answerYes;
    OnOK();
}

void CQuestionDlg::OnNo()
{
    m_nAnswer = answerNo;
    OnOK();
}

// The dialog only records this answer; skipping the later questions is up to the caller's loop.
void CQuestionDlg::OnYesToAll()
{
    m_nAnswer = answerYesToAll;
    OnOK();
}
