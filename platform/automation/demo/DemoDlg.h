#pragma once
// The demo dialog: one control of every kind, a nested dialog and every form of message
// box. Its status line tells what the last action answered.

#include "ui/controls/BitmapButton.h"
#include "ui/dialogs/Dialog.h"

class CDemoDlg : public CDialog {
public:
    CDemoDlg();

    CString m_strName;
    CString m_strColour;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPicture();
    void OnNested();
    void OnExclamation();
    void OnInformation();
    void OnQuestion();
    void OnPlain();

    DECLARE_MESSAGE_MAP()

private:
    void ShowStatus(const char* text);

    CBitmapButton m_picture;
    int m_nPresses = 0;
};
