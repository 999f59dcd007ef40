#pragma once
// CComboBox: a drop-down list without an edit field (CBS_DROPDOWNLIST), sorted with
// CBS_SORT. Closed, Up, Down, Home, End and letters change the selection. A click, Alt+Down
// or F4 opens the list (ui/controls/DropDownList.h), a window of its own above the dialog
// whose rows the keys move through; Enter or a click on a row closes it with that row, and
// Escape closes it unchanged, never the dialog.

#include "ui/controls/DropDownList.h"
#include "ui/controls/ItemList.h"
#include "ui/windows/Wnd.h"

#include <memory>

class CComboBox : public CWnd {
public:
    CComboBox();
    ~CComboBox() override;

    int AddString(const char* text);
    int GetCount() const { return m_items.Count(); }
    int GetCurSel() const { return m_items.Selected(); }
    int SetCurSel(int index);
    int GetLBText(int index, CString& text) const;
    int FindStringExact(int startAfter, const char* text) const;
    int SelectString(int startAfter, const char* prefix);
    void ResetContent();
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const { return m_list->IsOpen() ? TRUE : FALSE; }

    winlite::ControlDescription Describe() const override;
    // Open, the list keeps every key but Tab.
    UINT GetDlgCode(const MSG* key) const override;
    void OnCreated() override;
    void OnWindowDestroyed() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(winlite::PaintContext& context) override;

private:
    bool Sorted() const { return (State().style & CBS_SORT) != 0; }
    void Choose(int index, bool notify);
    void Open();
    void Close(bool takeHighlighted);
    // Where the open list goes on the screen: below the field, or above it when it fits only
    // there, as many rows as the template's height leaves room for.
    CRect ListRectOnScreen() const;
    void OnKeyDown(UINT key, UINT modifiers);
    void OnKeyDownWhileOpen(UINT key, UINT modifiers);
    POINT ToScreen(LPARAM clientPoint) const;

    winlite::ItemList m_items;
    std::unique_ptr<winlite::DropDownList> m_list;
    int m_droppedHeight = 0;
};
