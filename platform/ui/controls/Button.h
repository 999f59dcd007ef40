#pragma once
// CButton: push button, default push button, group box and owner-drawn button. A push
// button is drawn pressed while the mouse button or Space is held on it, and sends its
// command (WM_COMMAND, BN_CLICKED) on release over it.

#include "ui/windows/Wnd.h"

class CButton : public CWnd {
public:
    enum class Kind { Push, Default, GroupBox, Owner };
    Kind ButtonKind() const;

    winlite::ControlDescription Describe() const override;
    UINT GetDlgCode(const MSG* key) const override;
    // A group box is a frame: presses go through it to what it surrounds.
    bool HitTest(POINT point) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(winlite::PaintContext& context) override;

    // Held down now (by the mouse over it, or by Space).
    bool IsPressed() const { return m_pressed; }
    // Wears the default border now: the dialog manager moves it with the focus (BM_SETSTYLE).
    // The button stays the kind its template made it.
    bool HasDefaultLook() const { return m_defaultLook; }
    void OnCreated() override;

protected:
    void Click();

private:
    void SetPressed(bool pressed);

    bool m_pressed = false;
    bool m_defaultLook = false;
    bool m_mouseHeld = false;
    bool m_spaceHeld = false;
};
