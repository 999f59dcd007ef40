#pragma once
// CComboBox: a drop-down list without an edit field (CBS_DROPDOWNLIST), sorted with
// CBS_SORT. Closed, Up and Down change the selection; Alt+Down or F4 (or a click) opens the
// list, and Enter or a click on an item closes it with that item; Escape closes it unchanged.

#include "ui/windows/Wnd.h"
#include "paint/ControlPainters.h"

#include <vector>

class CComboBox : public CWnd {
public:
    int AddString(const char* text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_selected; }
    int SetCurSel(int index);
    int GetLBText(int index, CString& text) const;
    int FindStringExact(int startAfter, const char* text) const;
    int SelectString(int startAfter, const char* prefix);
    void ResetContent();
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const { return m_open ? TRUE : FALSE; }

    const char* AutomationClass() const override { return "combobox"; }
    // Open, the list keeps every key but Tab.
    UINT GetDlgCode(const MSG* key) const override;
    void OnCreated() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CRect PaintBounds() const override;
    void Paint(winlite::PaintContext& context) override;
    void PaintOverlay(winlite::PaintContext& context) override;

private:
    bool Sorted() const { return (State().style & CBS_SORT) != 0; }
    void Choose(int index, bool notify);
    void Open();
    void Close(bool takeHighlighted);
    void OnKeyDown(UINT key, UINT modifiers);
    CRect ListRect() const;  // in the dialog's client coordinates
    int VisibleItems() const;
    bool OpensUpwards() const;
    winlite::paint::ComboListLook ListLook() const;
    // A press on the open list's scroll bar scrolls it; answers false elsewhere.
    bool ScrollAt(POINT inDialog);
    int ItemAt(POINT inDialog) const;
    // The first item after `startAfter`, wrapping round, that starts with `prefix` in any
    // case; CB_ERR when none does.
    int FindPrefix(int startAfter, const char* prefix) const;

    std::vector<CString> m_items;
    int m_selected = -1;
    int m_highlighted = -1;
    int m_topIndex = 0;
    int m_droppedHeight = 0;
    bool m_open = false;
};
