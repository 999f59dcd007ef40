#pragma once
// CListBox: a single-selection list of text lines with a vertical scroll bar, in the
// framework's manner (LB_ messages and member functions), registered as class "listbox".

#include "base/CString.h"
#include "paint/ControlPainters.h"
#include "ui/controls/ItemList.h"
#include "ui/controls/ScrollingControl.h"

#include <cstdint>
#include <vector>

// List box styles, messages and notifications, with the classic values.
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;

class CListBox : public CScrollingControl {
public:
    static constexpr const char* kClassName = "listbox";

    // Items.
    int AddString(const char* text);
    void ResetContent();
    int GetCount() const { return m_items.Count(); }
    int GetText(int index, CString& text) const;
    int SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;

    // Selection and scrolling. SetCurSel(-1) clears the selection; the selection is kept
    // in view. Neither notifies the parent: only the user's choices do.
    int GetCurSel() const { return m_items.Selected(); }
    int SetCurSel(int index);
    int GetTopIndex() const { return m_top; }
    int SetTopIndex(int index);
    // How many whole rows fit.
    int VisibleRows() const;
    int ItemAt(POINT clientPoint) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    winlite::ControlDescription Describe() const override;
    void Paint(winlite::PaintContext& context) override;

private:
    // In the parent's coordinates, as painted.
    winlite::paint::ListBoxLook Look() const;
    void OnKeyDown(UINT virtualKey) override;
    void OnMouseDown(POINT p) override;
    // A user's choice: select, scroll it into view, tell the parent.
    void ChooseByUser(int index);
    void Notify(UINT code);

    winlite::ItemList m_items;
    int m_top = 0;
    std::uint64_t m_lastClickMs = 0;
    int m_lastClickItem = -1;
};
