#pragma once
// The layer's message box: the icon at the left, the text wrapped beside it, a row of
// buttons below (the first the default), the application name as caption. It is modal over
// the active window and centred on it, and answers the button pressed. An OK box answers
// IDOK to Escape and to its close box; a Yes/No box has no Cancel, so Escape does nothing
// and its close box is disabled.
//
// A word wider than a line (a long path) is broken over as many lines as it needs; text
// taller than the screen allows is cut, so that the box and its buttons stay on the screen.

#include "ui/controls/Static.h"
#include "ui/dialogs/Dialog.h"
#include "paint/Bitmap.h"

#include <optional>

namespace winlite {

class MessageBoxWindow : public CDialog {
public:
    MessageBoxWindow(const CString& text, const CString& caption, UINT style);
    // Shows the box and answers IDOK, IDCANCEL, IDYES, IDNO ...
    int Show();

    winlite::ControlDescription Describe() const override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void Paint(PaintContext& context) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The text, wrapped as the box was sized for it: long words broken, not cut.
    class Text : public CStatic {
    public:
        void Paint(PaintContext& context) override;
    };

    bool HasButton(int id) const;
    // What Escape and the close box answer, or 0 when they do nothing.
    int DismissAnswer() const;

    CString m_text;
    CString m_caption;
    UINT m_style;
    std::vector<int> m_buttons;
    Text m_textControl;
    // Drawn once when the box is made, not on every repaint.
    std::optional<paint::Bitmap> m_icon;
};

}  // namespace winlite

// The classic call with an explicit caption; the owner is the active window.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
