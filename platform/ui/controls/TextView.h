#pragma once
// CTextView: read-only text that wraps at word boundaries and scrolls with the keyboard
// and a vertical scroll bar, registered as class "textview". Its window text is the text;
// each line of it is wrapped on its own, except that a line starting with a space is
// shown as written (tables, keypads) and only clipped.

#include "base/CString.h"
#include "paint/ControlPainters.h"
#include "ui/controls/ScrollingControl.h"

#include <string>
#include <vector>

class CTextView : public CScrollingControl {
public:
    static constexpr const char* kClassName = "textview";

    // The first line shown, and how many fit.
    int GetFirstVisibleLine() const { return m_firstLine; }
    void ScrollTo(int line);
    int VisibleLines() const;
    // The text as wrapped to the control's width.
    const std::vector<std::string>& Lines() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    winlite::ControlDescription Describe() const override;
    void Paint(winlite::PaintContext& context) override;

private:
    // In the parent's coordinates, as painted.
    winlite::paint::TextViewLook Look() const;
    void OnKeyDown(UINT virtualKey) override;
    void OnMouseDown(POINT p) override;

    int m_firstLine = 0;
    // The wrapped lines and what they were made from.
    mutable std::vector<std::string> m_lines;
    mutable std::string m_wrappedText;
    mutable int m_wrappedWidth = -1;
};
