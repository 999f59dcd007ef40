#pragma once
// The question of the rollback: whether to delete one file the run created. Yes, No and
// Yes to All leave their answer in m_nAnswer; Escape and the close box end the dialog with
// IDCANCEL and leave the file alone.

#include "ui/dialogs/Dialog.h"

class CQuestionDlg : public CDialog {
public:
    enum : short { answerYes = 0, answerNo = 1, answerYesToAll = 2 };

    explicit CQuestionDlg(const CString& strQuestion, CWnd* pParent = nullptr);
    ~CQuestionDlg() override;

    // No until a button says otherwise, so a dialog that never opened deletes nothing.
    short m_nAnswer = answerNo;
    CString m_strQuestion;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnYes();
    void OnNo();
    void OnYesToAll();

    DECLARE_MESSAGE_MAP()
};
