#pragma once
// The Help Topics window of the help viewer: the contents or the index of a help file in a
// list, and the text of the chosen topic beside it.

#include "help/HelpFile.h"
#include "help/viewer/ViewerRequests.h"
#include "ui/dialogs/Dialog.h"

#include <optional>

class CListBox;
class CTextView;

inline constexpr UINT IDD_HELP_TOPICS = 1;
inline constexpr int IDC_HELP_CONTENTS = 10;
inline constexpr int IDC_HELP_INDEX = 11;
inline constexpr int IDC_HELP_TOPIC_TITLE = 12;
inline constexpr int IDC_HELP_LIST = 20;
inline constexpr int IDC_HELP_TEXT = 21;

extern const DialogTemplate kHelpTopicsTemplate;

class CHelpViewerDlg : public CDialog {
public:
    // While it is shown, the window closes or goes back to the contents as `requests` ask
    // (when given; it must outlive the window).
    CHelpViewerDlg(const winlite::help::HelpFile& file, std::optional<CRect> ownerRect,
                   ViewerRequests* requests = nullptr);

    int DoModal() override;
    BOOL OnInitDialog() override;

    // The list shows the contents (the first topic chosen) or the index (the first entry).
    void ShowContents();
    void ShowIndex();
    void ShowTopic(int topic);
    int CurrentTopic() const { return m_topic; }

protected:
    void OnContents() { ShowContents(); }
    void OnIndex() { ShowIndex(); }
    void OnSelectEntry();
    void OnRequests(const ViewerRequests::Requests& requests);

    DECLARE_MESSAGE_MAP()

private:
    CListBox& List() const;
    CTextView& Text() const;
    void PlaceOverOwner();
    void ChooseEntry(int index);

    const winlite::help::HelpFile& m_file;
    std::optional<CRect> m_ownerRect;
    ViewerRequests* m_requests;
    int m_topic = -1;
};
