#pragma once
// The dialog that the demo opens over itself, with a message box of its own.

#include "ui/dialogs/Dialog.h"

class CNestedDlg : public CDialog {
public:
    explicit CNestedDlg(CWnd* parent);

    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnMessage();

    DECLARE_MESSAGE_MAP()
};
