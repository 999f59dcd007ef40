#pragma once
// CDialog: a modal dialog built from a registered template (ui/dialogs/DialogTemplate.h), with the
// dialog manager's keyboard and the framework's data exchange (ui/dialogs/DataExchange.h).

#include "ui/dialogs/DataExchange.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/windows/Wnd.h"

namespace winlite {
class ModalLoop;
struct DialogLayout;
}

class CDialog : public CWnd {
public:
    explicit CDialog(UINT idTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally over its owner (the parent's window, else the active window)
    // and answers the value given to EndDialog. Returns -1 when the template is unknown or
    // names an unknown control class.
    virtual int DoModal();
    // The base opens the dialog's data (UpdateData(FALSE)); answer TRUE to let the dialog
    // give the focus to its first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();      // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();  // EndDialog(IDCANCEL)
    void EndDialog(int result);

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Focus moves as Tab and Shift+Tab make them; GotoDlgCtrl also selects an edit's text.
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(CWnd* control);
    // The id of the default push button (the last with the default style), 0 without one.
    UINT GetDefID() const { return m_defaultId; }
    void SetDefID(UINT id);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    winlite::ControlDescription Describe() const override;
    void Paint(winlite::PaintContext& context) override;

    // The dialog manager takes the keys meant for the dialog or one of its controls (Tab,
    // Enter, Escape, mnemonics, F1, Alt+F4 ...).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The default border follows a focused push button.
    void OnFocusMoved(CWnd* newFocus) override;
    // The push button that wears the default border now, or nullptr.
    CWnd* DefaultLookButton() const;

    DECLARE_MESSAGE_MAP()

protected:
    // Builds the window from plain layout data (message boxes build theirs in pixels). A
    // layout that names a control class nobody registered builds nothing: the layer says so
    // on standard error and answers false.
    bool CreateFromLayout(const winlite::DialogLayout& layout, CWnd* owner);
    // Runs the created window modally over `owner` until EndDialog.
    int RunModal(CWnd* owner);
    CWnd* FindOwner() const;
    void CloseRequest();

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    // Answers true when the key was used.
    bool HandleDialogKey(const MSG& msg);
    // Tells each push button whether it wears the default border now.
    void UpdateDefaultLook();
    // Tells the window manager the window's owner and the buttons its frame offers.
    void TellTheFrame(CWnd* owner);
    CWnd* NextTabStop(CWnd* from, bool forward) const;
    bool ClickMnemonic(char letter);
    bool MoveInGroup(bool forward);
    void PressEnter();
    void ClickButton(CWnd* button);

    UINT m_defaultId = 0;
    winlite::ModalLoop* m_loop = nullptr;
    int m_pendingResult = 0;
    bool m_endRequested = false;
};
