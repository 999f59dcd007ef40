#pragma once
// The open list of a drop-down list: a popup window of its own above the dialog, so it shows
// whole also where it reaches past the dialog's edge. It never takes the keyboard: the
// drop-down list keeps the focus and moves the highlight here. Automation lists it as a
// "dropdown" window whose controls are its rows.

#include "paint/ControlPainters.h"
#include "ui/controls/ItemList.h"
#include "ui/windows/Wnd.h"

#include <functional>

namespace winlite {

class DropDownList : public CWnd {
public:
    // `onTake` hears of the row the user took with the mouse.
    explicit DropDownList(std::function<void(int)> onTake) : m_onTake(std::move(onTake)) {}

    // Shows the rows of `items` at `screenRect` above `owner`, with `highlighted` in view.
    void Open(CWnd* owner, const ItemList& items, const CRect& screenRect, int highlighted);
    void Close();
    bool IsOpen() const { return m_hWnd != nullptr; }

    int Highlighted() const { return m_highlighted; }
    // Highlights a row and scrolls it into view; -1 highlights none, and an index past the
    // last row the last.
    void Highlight(int index);
    // Highlights the next row after the highlighted one, wrapping round, that starts with
    // `letter`.
    void HighlightNextStartingWith(char letter);
    int VisibleRows() const;
    int TopRow() const { return m_top; }

    // The mouse the drop-down list holds while the button is down, at a point on the screen:
    // the highlight follows it, and a release over a row takes that row.
    void TrackMouse(POINT screenPoint);
    void ReleaseMouse(POINT screenPoint);

    ControlDescription Describe() const override;
    std::vector<AutomationControl> AutomationControls() const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(PaintContext& context) override;

private:
    // In the window's client coordinates, as painted.
    paint::DropDownListLook Look() const;
    int RowAt(POINT clientPoint) const;
    POINT FromScreen(POINT screenPoint) const;
    void OnButtonDown(POINT clientPoint);
    // The highlight follows the mouse, unless the press was on the scroll bar.
    void OnMouseMove(POINT clientPoint);
    void OnButtonUp(POINT clientPoint);

    std::function<void(int)> m_onTake;
    const ItemList* m_items = nullptr;  // the drop-down list's, while open
    int m_highlighted = -1;
    int m_top = 0;
    bool m_pressOnScrollBar = false;
};

}  // namespace winlite
