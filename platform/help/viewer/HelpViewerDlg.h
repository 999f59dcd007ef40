#pragma once
// The Help Topics window of the help viewer: the contents or the index of a help file in a
// list, and the text of the chosen topic beside it.

#include "help/HelpFile.h"
#include "ui/dialogs/Dialog.h"

#include <functional>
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
    // Answers what the viewer has been asked from outside since the last call.
    struct Requests {
        bool quit = false;
        bool showTopics = false;
    };
    using RequestSource = std::function<Requests()>;

    CHelpViewerDlg(const winlite::help::HelpFile& file, std::optional<CRect> ownerRect,
                   RequestSource requests = {});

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
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    CListBox& List() const;
    CTextView& Text() const;
    void PlaceOverOwner();
    void ChooseEntry(int index);

    const winlite::help::HelpFile& m_file;
    std::optional<CRect> m_ownerRect;
    RequestSource m_requests;
    int m_topic = -1;
};
