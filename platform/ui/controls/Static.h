#pragma once
// CStatic: left-aligned, word-wrapped text (SS_LEFT), text on one line (SS_LEFTNOWORDWRAP),
// or an icon (SS_ICON, the template text names the icon resource).

#include "ui/windows/Wnd.h"

class CStatic : public CWnd {
public:
    bool IsIcon() const { return (State().style & SS_TYPEMASK) == SS_ICON; }
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }

    winlite::ControlDescription Describe() const override;
    // A text with mnemonics is a label; an icon or a text shown as written is not.
    UINT GetDlgCode(const MSG*) const override;
    void OnCreated() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(winlite::PaintContext& context) override;

private:
    HICON m_icon = nullptr;
};
