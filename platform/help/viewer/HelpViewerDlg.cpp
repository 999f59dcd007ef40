/*
 * Shows a help file in a modal dialog, with a list on the left and the chosen topic on the right.
 * Whether the list holds the contents or the index, its rows carry a topic number as item data, so
 * a selection made by the user or by the code ends the same way in ShowTopic. Requests from
 * outside reach the dialog while DoModal runs and act on the same list.
 */
#include "help/viewer/HelpViewerDlg.h"

#include "ui/windows/Desktop.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/TextView.h"

#include <algorithm>

namespace {

using namespace winlite::dlg;

// A book whose topics are listed below it is open; one with nothing listed below it is shut.
constexpr const char* kOpenBookMark = "[-] ";
constexpr const char* kShutBookMark = "[+] ";
constexpr const char* kTopicIndent = "    ";

// LBS_NOTIFY makes the list report LBN_SELCHANGE, on which OnSelectEntry depends.
constexpr DialogItemTemplate kItems[] = {
    PushButton("&Contents", IDC_HELP_CONTENTS, 5, 5, 55, 14),
    PushButton("&Index", IDC_HELP_INDEX, 64, 5, 55, 14),
    LText("", IDC_HELP_TOPIC_TITLE, 128, 8, 187, 10),
    Control("", IDC_HELP_LIST, CListBox::kClassName, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
            5, 24, 118, 152),
    Control("", IDC_HELP_TEXT, CTextView::kClassName, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 128, 24, 187, 152),
    DefPushButton("Close", IDOK, 265, 181, 50, 14),
};

}  // namespace

const DialogTemplate kHelpTopicsTemplate{IDD_HELP_TOPICS, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT,
                                         0, 0, 320, 200, "Help Topics", "System", 8, kItems};

BEGIN_MESSAGE_MAP(CHelpViewerDlg, CDialog)
    ON_BN_CLICKED(IDC_HELP_CONTENTS, OnContents)
    ON_BN_CLICKED(IDC_HELP_INDEX, OnIndex)
    ON_CONTROL(LBN_SELCHANGE, IDC_HELP_LIST, OnSelectEntry)
END_MESSAGE_MAP()

CHelpViewerDlg::CHelpViewerDlg(const winlite::help::HelpFile& file, std::optional<CRect> ownerRect,
                               ViewerRequests* requests)
    : CDialog(IDD_HELP_TOPICS, nullptr), m_file(file), m_ownerRect(ownerRect), m_requests(requests)
{
}

int CHelpViewerDlg::DoModal()
{
    // The watch lasts as long as the loop in CDialog::DoModal: it is destroyed on return, so its
    // callback does not outlast the dialog it captures.
    std::optional<ViewerRequests::Watch> watch;
    if (m_requests)
        watch.emplace(*m_requests, [this](const ViewerRequests::Requests& requests) { OnRequests(requests); });
    return CDialog::DoModal();
}

BOOL CHelpViewerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(CString("Help Topics: ") + m_file.Title().c_str());
    PlaceOverOwner();
    ShowContents();
    GotoDlgCtrl(&List());
    // FALSE keeps the focus just given to the list; TRUE would let the dialog choose its default
    // control.
    return FALSE;
}

CListBox& CHelpViewerDlg::List() const
{
    return dynamic_cast<CListBox&>(*GetDlgItem(IDC_HELP_LIST));
}

CTextView& CHelpViewerDlg::Text() const
{
    return dynamic_cast<CTextView&>(*GetDlgItem(IDC_HELP_TEXT));
}

void CHelpViewerDlg::PlaceOverOwner()
{
    if (!m_ownerRect) {
        CenterWindow();
        return;
    }
    // The owner is a window of another program: centre over where it stands.
    RECT self{};
    GetWindowRect(&self);
    const LONG width = self.right - self.left;
    const LONG height = self.bottom - self.top;
    const SIZE screen = winlite::Desktop::Instance().Backend().ScreenSize();
    // For an owner from 300 to 700 and a dialog 200 wide, x = 300 + (400 - 200) / 2 = 400.
    const LONG x = m_ownerRect->left + (m_ownerRect->Width() - width) / 2;
    const LONG y = m_ownerRect->top + (m_ownerRect->Height() - height) / 2;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // dialog larger than the screen is put at 0.
    MoveWindow(std::clamp<LONG>(x, 0, std::max<LONG>(0, screen.cx - width)),
               std::clamp<LONG>(y, 0, std::max<LONG>(0, screen.cy - height)), width, height);
}

void CHelpViewerDlg::ShowContents()
{
    CListBox& list = List();
    list.ResetContent();
    // One row is added per entry in the same order, so row numbers and indices into contents
    // agree, as the search for the first topic below needs.
    const auto contents = m_file.Contents();
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const winlite::help::ContentsEntry& entry = contents[i];
        const bool isBook = entry.topic < 0;
        const bool listsItsTopics =
            isBook && i + 1 < contents.size() && contents[i + 1].topic >= 0 && contents[i + 1].level > entry.level;
        CString label = isBook ? CString(listsItsTopics ? kOpenBookMark : kShutBookMark) : CString();
        if (entry.topic >= 0 && entry.level > 1)
            label += kTopicIndent;
        label += entry.title.c_str();
        // A book leads to its first topic.
        int topic = entry.topic;
        // An empty book takes the first topic of a later book; when none follows, the number stays
        // negative and ShowTopic ignores it.
        for (std::size_t j = i; topic < 0 && j < contents.size(); ++j)
            topic = contents[j].topic;
        list.SetItemData(list.AddString(label), static_cast<std::uintptr_t>(topic));
    }
    int first = 0;
    while (first < list.GetCount() && contents[static_cast<std::size_t>(first)].topic < 0)
        ++first;
    ChooseEntry(first < list.GetCount() ? first : 0);
}

void CHelpViewerDlg::ShowIndex()
{
    CListBox& list = List();
    list.ResetContent();
    for (const winlite::help::IndexEntry& entry : m_file.Index())
        list.SetItemData(list.AddString(entry.label.c_str()), static_cast<std::uintptr_t>(entry.topic));
    // An empty index leaves the list empty and the topic shown before in place.
    ChooseEntry(0);
}

void CHelpViewerDlg::ChooseEntry(int index)
{
    CListBox& list = List();
    if (index < 0 || index >= list.GetCount())
        return;
    // Selecting a row from code sends no LBN_SELCHANGE, so ShowTopic is called here directly.
    list.SetCurSel(index);
    ShowTopic(static_cast<int>(list.GetItemData(index)));
}

void CHelpViewerDlg::OnSelectEntry()
{
    const int index = List().GetCurSel();
    if (index >= 0)
        ShowTopic(static_cast<int>(List().GetItemData(index)));
}

void CHelpViewerDlg::ShowTopic(int topic)
{
    const auto topics = m_file.Topics();
    // A number outside the file's topics changes nothing: the last topic shown and m_topic stay.
    if (topic < 0 || topic >= static_cast<int>(topics.size()))
        return;
    m_topic = topic;
    const winlite::help::Topic& shown = topics[static_cast<std::size_t>(topic)];
    SetDlgItemText(IDC_HELP_TOPIC_TITLE, shown.title.c_str());
    std::string text;
    for (const std::string& line : shown.body)
        text += line + "\n";
    Text().SetWindowText(text.c_str());
}

void CHelpViewerDlg::OnRequests(const ViewerRequests::Requests& requests)
{
    // Quit comes first: when both were asked, the dialog ends and the contents are not filled
    // again.
    if (requests.quit) {
        EndDialog(IDOK);
        return;
    }
    if (requests.showTopics) {
        ShowContents();
        SetFocus();
        GotoDlgCtrl(&List());
    }
}
