#pragma once
// CEdit: a single-line edit with caret, selection (mouse, Shift and EM_SETSEL), horizontal
// scrolling, Backspace, Delete, Home, End and the arrows, and the capitals style
// (ES_UPPERCASE) that turns letters into capitals as they come in. While it has the focus
// its caret blinks at the system's rate, shown afresh whenever it moves.

#include "ui/windows/Wnd.h"
#include "paint/ControlPainters.h"

class CEdit : public CWnd {
public:
    // Selects [start, end); end -1 is the end of the text, start -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    // The framework's packed form: start in the low word, end in the high word.
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const char* text);
    // The most characters the user may type (32767 unless set; 0 sets the largest).
    void SetLimitText(int maxChars);

    int Caret() const { return m_caret; }
    int FirstVisible() const { return m_firstVisible; }
    // The caret is in the on phase of its blink (it shows only while the edit has the focus).
    bool CaretOn() const { return m_caretOn; }
    static constexpr UINT kCaretBlinkMs = 530;

    winlite::ControlDescription Describe() const override;
    UINT GetDlgCode(const MSG*) const override { return DLGC_WANTARROWS | DLGC_HASSETSEL; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(winlite::PaintContext& context) override;

private:
    // The messages, each in the file of its job: text and selection (EditText.cpp), what the
    // user does (EditInput.cpp), the caret (EditCaret.cpp).
    void OnSetText(const char* text);
    LRESULT OnSelectionMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCharTyped(unsigned char ch);
    void OnKeyPressed(UINT key, bool shift);
    void OnMouse(UINT message, int x, bool shift);
    void OnFocusChanged(bool gained);

    winlite::paint::EditLook Look(bool picture = false) const;
    // Shows the caret and starts its blink again (on focus, and whenever it moves).
    void RestartBlink();
    void StopBlink();
    void Blink();
    void MoveCaret(int index, bool extend);
    void DeleteRange(int start, int end);
    // Keeps the caret in view and shows it afresh.
    void CaretMoved();
    void TextChanged();
    int IndexAt(int x) const;
    bool HasSelection() const { return m_anchor != m_caret; }

    int m_caret = 0;
    int m_anchor = 0;
    int m_firstVisible = 0;
    int m_limit = kDefaultLimit;
    bool m_selecting = false;
    bool m_caretOn = true;

    static constexpr int kDefaultLimit = 32767;
};
