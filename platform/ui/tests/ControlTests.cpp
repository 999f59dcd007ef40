// Edits, drop-down lists, bitmap buttons, data exchange and message boxes.

#include "TestDialogs.h"

#include "base/Resources.h"
#include "base/Shell.h"
#include "ui/controls/BitmapButton.h"
#include "ui/windows/Desktop.h"
#include "ui/input/InputInjector.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <array>

using uitest::RecordingDialog;
using winlite::kModAlt;
using winlite::kModShift;
using winlite::testing::UiScript;
namespace input = winlite::input;

namespace {

// Steps are queued on a UiScript before DoModal, because DoModal does not return until the dialog
// ends; the queued steps then run one after another inside its message loop. What a step reads is
// stored in locals of the test and checked after the loop, when the dialog's controls can no
// longer be asked.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::RegisterTestDialogs(); }

    // Runs the directory dialog with `steps` while it is open.
    void RunDirectory(CDialog& dialog, const std::vector<std::function<void()>>& steps)
    {
        // The script is local, so it lives until DoModal returns. Steps capture the caller's
        // variables by reference, which holds good because the whole run ends before this method
        // does.
        UiScript script;
        for (const auto& step : steps)
            script.Then(step);
        // The closing step goes in last, after the caller's steps, and lets DoModal return
        // whatever those steps did. Its result, IDABORT, is dropped, so a test that cares how the
        // dialog closed needs its own script.
        script.Then([&] { dialog.EndDialog(IDABORT); });
        dialog.DoModal();
    }

    winlite::testing::NullDisplay display;
};

// The control is looked up again on each call, which works while the dialog's window exists, so
// calls belong inside script steps. The cast is unchecked: the template must hold an edit under
// IDC_DIR.
CEdit* EditOf(CDialog& dialog) { return static_cast<CEdit*>(dialog.GetDlgItem(uitest::IDC_DIR)); }
CComboBox* ListOf(CDialog& dialog) { return static_cast<CComboBox*>(dialog.GetDlgItem(uitest::IDC_LIST)); }

TEST_F(ControlTest, TheCapitalsEditTurnsTypedLettersIntoCapitals)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CString text;
    // Focus, typing and reading are separate steps, so the keys have been handled by the time the
    // text is read. Letters change case, while the backslash, space, digit and point come through
    // as typed.
    RunDirectory(dialog, {
        [&] { EditOf(dialog)->SetFocus(); },
        [&] { input::TypeText("games\\Word 2.x"); },
        [&] { dialog.GetDlgItemText(uitest::IDC_DIR, text); },
    });
    EXPECT_STREQ(text, "GAMES\\WORD 2.X");
}

TEST_F(ControlTest, ATypedLetterReachesTheEditAsKeyAndCharacterAndItsParentAsAChange)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<std::string> sequence;
    RunDirectory(dialog, {
        [&] {
            EditOf(dialog)->SetFocus();
            // The spy is set after SetFocus, so messages sent by the focus change itself stay out
            // of the sequence. It compares window and message together, because the same message
            // may go to other windows too.
            winlite::Desktop::Instance().SetMessageSpy([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
                if (hwnd == EditOf(dialog) && message == WM_KEYDOWN)
                    sequence.push_back("edit keydown " + std::to_string(wParam));
                else if (hwnd == EditOf(dialog) && message == WM_CHAR)
                    sequence.push_back("edit char " + std::string(1, static_cast<char>(wParam)));
                else if (hwnd == EditOf(dialog) && message == WM_KEYUP)
                    sequence.push_back("edit keyup " + std::to_string(wParam));
                else if (hwnd == &dialog && message == WM_COMMAND)
                    sequence.push_back("dialog command " + std::to_string(LOWORD(wParam)) + "/" +
                                       std::to_string(HIWORD(wParam)));
            });
            input::TypeText("q");
        },
        [&] { winlite::Desktop::Instance().SetMessageSpy(nullptr); },
    });
    // The key messages carry the virtual key, 81, which is 'Q' whatever the case, while WM_CHAR
    // still carries the typed 'q'; capitals are made later, by the edit. The parent's WM_COMMAND
    // holds the control id 1006 in its low word and 768 (0x0300, EN_CHANGE) in its high word. It
    // comes before the key up because the change happens while the character is handled.
    EXPECT_EQ(sequence, (std::vector<std::string>{"edit keydown 81", "edit char q", "dialog command 1006/768",
                                                  "edit keyup 81"}));
}

// One row is played in a fixed order: the start text is set with the caret at its end, the keys
// are pressed, then the text is typed. A row that must type before pressing a key cannot be
// written this way.
struct EditCase {
    const char* name;
    const char* start;
    std::vector<std::pair<UINT, UINT>> keys;  // key, modifiers
    // May be empty when the keys alone give the result.
    const char* typed;
    const char* result;
};

TEST_F(ControlTest, EditKeys)
{
    // In the Left row the caret goes from 3 to 2, so X lands between B and C and gives ABXC. In
    // the Shift+Left row the selection covers C alone, and Backspace removes the selection rather
    // than a further letter, giving AB.
    const std::vector<EditCase> cases = {
        {"Backspace removes the letter before the caret", "ABC", {{VK_BACK, 0}}, "", "AB"},
        {"Home then Delete removes the first letter", "ABC", {{VK_HOME, 0}, {VK_DELETE, 0}}, "", "BC"},
        {"Left moves the caret back one", "ABC", {{VK_LEFT, 0}}, "X", "ABXC"},
        {"Shift+Home selects to the start and typing replaces it", "ABC", {{VK_HOME, kModShift}}, "Z", "Z"},
        {"Shift+Left selects one letter", "ABC", {{VK_LEFT, kModShift}, {VK_BACK, 0}}, "", "AB"},
        {"End after Home goes back to the end", "ABC", {{VK_HOME, 0}, {VK_END, 0}}, "D", "ABCD"},
        {"Backspace at the start does nothing", "ABC", {{VK_HOME, 0}, {VK_BACK, 0}}, "", "ABC"},
        {"Delete at the end does nothing", "ABC", {{VK_DELETE, 0}}, "", "ABC"},
    };
    for (const EditCase& row : cases) {
        // Names the row in a failure message, since all rows share the same EXPECT line.
        SCOPED_TRACE(row.name);
        // A new dialog for each row keeps text, selection and focus from one row out of the next.
        RecordingDialog dialog(uitest::IDD_DIRECTORY);
        CString text;
        std::vector<std::function<void()>> steps;
        steps.push_back([&] {
            CEdit* edit = EditOf(dialog);
            edit->SetWindowText(row.start);
            edit->SetFocus();
            // An empty selection at 3 puts the caret after the last letter. The number fits start
            // texts of three letters, so a row with another length needs it changed.
            edit->SetSel(3, 3);
        });
        for (const auto& [key, mods] : row.keys) {
            // Plain copies are made because a structured binding cannot be captured by a lambda
            // before C++20. They are then captured by value, since the step runs long after this
            // pass of the loop has ended.
            const UINT k = key;
            const UINT m = mods;
            steps.push_back([k, m] { input::PressKey(k, m); });
        }
        steps.push_back([&] { input::TypeText(row.typed); });
        steps.push_back([&] { dialog.GetDlgItemText(uitest::IDC_DIR, text); });
        // The steps refer to row, dialog and text, which all outlive this call, as it runs the
        // script to its end before returning.
        RunDirectory(dialog, steps);
        EXPECT_STREQ(text, row.result);
    }
}

TEST_F(ControlTest, TypingStopsAtTheEditsLimit)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CString text;
    RunDirectory(dialog, {
        [&] {
            // The limit is set before typing and counts characters. With a limit of 3, 'd' and 'e'
            // are dropped; they do not replace earlier letters, so ABC stays.
            EditOf(dialog)->SendMessage(EM_LIMITTEXT, 3);
            EditOf(dialog)->SetFocus();
            input::TypeText("abcde");
        },
        [&] { dialog.GetDlgItemText(uitest::IDC_DIR, text); },
    });
    EXPECT_STREQ(text, "ABC");
}

TEST_F(ControlTest, TabIntoAnEditSelectsAllOfItsText)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int start = -1;
    int end = -1;
    RunDirectory(dialog, {
        [&] { EditOf(dialog)->SetWindowText("GAMES"); },
        [&] { input::PressKey(VK_TAB); },
        [&] { EditOf(dialog)->GetSel(start, end); },
    });
    EXPECT_EQ(start, 0);
    // The end is one past the last selected letter, so five letters give 0 to 5.
    EXPECT_EQ(end, 5);
}

TEST_F(ControlTest, EmSetSelSelectsAndAMouseDragSelectsToo)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int start = -1;
    int end = -1;
    int dragStart = -1;
    int dragEnd = -1;
    RunDirectory(dialog, {
        [&] {
            CEdit* edit = EditOf(dialog);
            edit->SetWindowText("ABCDEFGH");
            // An end of -1 stands for the end of the text, so GetSel reports 8 here and not -1.
            edit->SendMessage(EM_SETSEL, 0, -1);
            edit->GetSel(start, end);
        },
        [&] {
            // The control's rectangle is in the dialog's coordinates, which is why the points are
            // sent to the dialog and not to the edit.
            const CRect r = EditOf(dialog)->State().rect;
            input::MouseDown(&dialog, POINT{r.left + 2, r.top + r.Height() / 2});
            // The drag ends near the right edge, beyond the eight letters, so the selection stops
            // at the text's length, 8.
            input::MouseMove(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
            input::MouseUp(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
        },
        [&] { EditOf(dialog)->GetSel(dragStart, dragEnd); },
    });
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(dragStart, 0);
    EXPECT_EQ(dragEnd, 8);
}

TEST_F(ControlTest, AShiftClickExtendsTheSelectionToThePoint)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int start = -1;
    int end = -1;
    RunDirectory(dialog, {
        [&] {
            CEdit* edit = EditOf(dialog);
            edit->SetWindowText("ABCDEFGH");
            edit->SetFocus();
            // The caret at 0 becomes the fixed end of the selection; the click moves the other
            // end, from 0 to 8.
            edit->SetSel(0, 0);
            const CRect r = edit->State().rect;
            // Shift has to be down before the mouse button and is let go after it, so that the
            // click counts as extending and later input is not taken as shifted.
            input::KeyDown(VK_SHIFT);
            input::MouseDown(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
            input::MouseUp(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
            input::KeyUp(VK_SHIFT);
        },
        [&] { EditOf(dialog)->GetSel(start, end); },
    });
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
}

TEST_F(ControlTest, TheEditScrollsToKeepTheCaretInView)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int scrolledTo = 0;
    int afterHome = -1;
    RunDirectory(dialog, {
        [&] { EditOf(dialog)->SetFocus(); },
        [&] { input::TypeText(std::string(60, 'W')); },
        [&] {
            // Read before Home is pressed, because Home takes the caret to 0 and the view back
            // with it.
            scrolledTo = EditOf(dialog)->FirstVisible();
            input::PressKey(VK_HOME);
        },
        [&] { afterHome = EditOf(dialog)->FirstVisible(); },
    });
    EXPECT_GT(scrolledTo, 0);
    EXPECT_EQ(afterHome, 0);
}

TEST_F(ControlTest, TheSortedDropDownListSelectsByIndex)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<int> indexes;
    int count = 0;
    // Starts at -2, since -1 is CB_ERR and a real answer to CB_GETCURSEL.
    int selected = -2;
    CString text;
    RunDirectory(dialog, {[&] {
        CComboBox* list = ListOf(dialog);
        // CB_ADDSTRING answers with the place the item took in sorted order at that moment. Z goes
        // to 0, C goes before it at 0, D goes between them at 1, and A goes first at 0. Earlier
        // answers go stale as items are added: the final order is A, C, D, Z.
        for (const char* drive : {"Z:\\", "C:\\", "D:\\", "A:\\"})
            indexes.push_back(static_cast<int>(list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive))));
        count = static_cast<int>(list->SendMessage(CB_GETCOUNT));
        // The index counts in the sorted order, so 2 is D, although D was also the third one
        // added.
        list->SendMessage(CB_SETCURSEL, 2);
        selected = static_cast<int>(list->SendMessage(CB_GETCURSEL));
        list->GetWindowText(text);
    }});
    EXPECT_EQ(indexes, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(selected, 2);
    EXPECT_STREQ(text, "D:\\");
}

TEST_F(ControlTest, TheDropDownListIsChosenWithKeysAndWithTheMouse)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CString afterDown;
    CString afterOpenAndEnter;
    CString afterEscape;
    CString afterClick;
    bool openAfterAltDown = false;
    RunDirectory(dialog, {
        [&] {
            CComboBox* list = ListOf(dialog);
            for (const char* drive : {"A:\\", "C:\\", "D:\\"})
                list->AddString(drive);
            list->SetCurSel(0);
            list->SetFocus();
            // With the list closed, Down changes the selection at once, from A to C.
            input::PressKey(VK_DOWN);
        },
        [&] {
            ListOf(dialog)->GetWindowText(afterDown);
            // Alt+Down opens the list and leaves the selection alone, so the next step can check
            // the dropped state before any further key.
            input::PressKey(VK_DOWN, kModAlt);
        },
        [&] {
            openAfterAltDown = ListOf(dialog)->GetDroppedState() != FALSE;
            // In the open list Down moves the highlight from C to D, and Enter takes it and closes
            // the list.
            input::PressKey(VK_DOWN);
            input::PressKey(VK_RETURN);
        },
        [&] {
            ListOf(dialog)->GetWindowText(afterOpenAndEnter);
            // F4 opens the list and Up moves the highlight to C, but Escape throws that move away,
            // so the text stays D.
            input::PressKey(VK_F4);
            input::PressKey(VK_UP);
            input::PressKey(VK_ESCAPE);
        },
        [&] {
            ListOf(dialog)->GetWindowText(afterEscape);
            input::Click(ListOf(dialog));
        },
        [&] {
            // The first item of the open list, just below the field.
            const CRect r = ListOf(dialog)->State().rect;
            input::Click(ListOf(dialog));
            input::MouseDown(&dialog, POINT{r.left + 4, r.bottom + 4});
            input::MouseUp(&dialog, POINT{r.left + 4, r.bottom + 4});
        },
        [&] { ListOf(dialog)->GetWindowText(afterClick); },
    });
    EXPECT_STREQ(afterDown, "C:\\");
    EXPECT_TRUE(openAfterAltDown);
    EXPECT_STREQ(afterOpenAndEnter, "D:\\");
    EXPECT_STREQ(afterEscape, "D:\\");
    EXPECT_STREQ(afterClick, "A:\\");
    // Escape in the open list closed the list, not the dialog.
    EXPECT_TRUE(dialog.log.empty());
}

TEST_F(ControlTest, ALetterAndSelectStringChooseTheNextItemWithThatPrefixWrappingRound)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<int> afterKeys;
    int found = -2;
    int notFound = -2;
    int selectedAfterNotFound = -2;
    RunDirectory(dialog, {
        [&] {
            CComboBox* list = ListOf(dialog);
            for (const char* item : {"A:\\", "C:\\", "CDROM", "D:\\"})
                list->AddString(item);
            list->SetCurSel(1);
            list->SetFocus();
            // The search begins after the selected item, so from 1 the letter finds CDROM at 2.
            // The second C passes 3 and 0 and comes round to 1. X matches nothing and leaves 1
            // selected.
            input::PressKey('C');
        },
        [&] {
            afterKeys.push_back(ListOf(dialog)->GetCurSel());
            input::PressKey('C');
        },
        [&] {
            afterKeys.push_back(ListOf(dialog)->GetCurSel());
            input::PressKey('X');
        },
        [&] {
            afterKeys.push_back(ListOf(dialog)->GetCurSel());
            CComboBox* list = ListOf(dialog);
            found = list->SelectString(-1, "d");
            // A failed search returns CB_ERR and keeps the old selection, which is why 3 is still
            // selected afterwards.
            notFound = list->SelectString(0, "ZZ");
            selectedAfterNotFound = list->GetCurSel();
        },
    });
    EXPECT_EQ(afterKeys, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(found, 3);
    EXPECT_EQ(notFound, static_cast<int>(CB_ERR));
    EXPECT_EQ(selectedAfterNotFound, 3);
}

TEST_F(ControlTest, ALongListOpensWithinTheDialogAndScrollsToTheHighlight)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CRect list;
    CRect client;
    CString chosen;
    RunDirectory(dialog, {
        [&] {
            CComboBox* combo = ListOf(dialog);
            // Twelve drives, A to L, make a list long enough to need both fitting into the dialog
            // and scrolling.
            for (char drive = 'A'; drive <= 'L'; ++drive)
                combo->AddString((CString(drive) + ":\\").GetString());
            combo->SetCurSel(0);
            combo->SetFocus();
            input::PressKey(VK_F4);
        },
        [&] {
            // Measured while the list is open, because the bounds have to take in the dropped
            // part; Enter closes it later in this step.
            list = ListOf(dialog)->PaintBounds();
            dialog.GetClientRect(&client);
            // Eleven moves from index 0 reach index 11, the last drive, L.
            for (int i = 0; i < 11; ++i)
                input::PressKey(VK_DOWN);
            input::PressKey(VK_RETURN);
        },
        [&] { ListOf(dialog)->GetWindowText(chosen); },
    });
    EXPECT_GE(list.top, client.top);
    EXPECT_LE(list.bottom, client.bottom);
    EXPECT_STREQ(chosen, "L:\\");
}

// The directory dialog's data: a directory of at most 256 characters and the chosen drive.
class DirectoryDialog : public CDialog {
public:
    DirectoryDialog() : CDialog(uitest::IDD_DIRECTORY) {}
    CString m_strDirectory;
    CString m_strDrive;
    // DDV_MaxChars stands directly after the DDX_Text of the edit, so the check belongs to that
    // control: when it fails, the edit gets the focus. Keep the pair together when adding
    // controls.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, uitest::IDC_DIR, m_strDirectory);
        DDV_MaxChars(pDX, m_strDirectory, 256);
        DDX_CBString(pDX, uitest::IDC_LIST, m_strDrive);
    }
};

TEST_F(ControlTest, DdvMaxCharsRefusesTextLongerThanTheLimit)
{
    // The two lengths lie on either side of the limit: 256 is the longest text accepted and 257
    // the shortest refused.
    for (const int length : {256, 257}) {
        SCOPED_TRACE(length);
        DirectoryDialog dialog;
        CString boxText;
        bool stillOpen = false;
        int focusId = 0;
        int selStart = -1;
        int selEnd = -1;
        UiScript script;
        script.Then([&] {
            ListOf(dialog)->AddString("C:\\");
            ListOf(dialog)->SetCurSel(0);
            EditOf(dialog)->SetWindowText(std::string(static_cast<std::size_t>(length), 'A').c_str());
            // Enter presses the focused OK button, which starts the exchange from controls to
            // members and, if the check passes, closes the dialog.
            dialog.GetDlgItem(IDOK)->SetFocus();
            input::PressKey(VK_RETURN);
        });
        // These steps exist for the refused text alone. With 256 characters the dialog closes on
        // Enter, and there is no message box to read or answer.
        if (length > 256) {
            script.Then([&] {
                // Runs while the message box is open over the dialog, in the box's own loop. The
                // text must be read before Enter dismisses the box.
                boxText = winlite::testing::MessageBoxText(winlite::testing::ActiveMessageBox());
                input::PressKey(VK_RETURN);
            });
            script.Then([&] {
                // After the box has gone the dialog must still have its window, with the edit
                // focused and all 257 characters selected, so typing replaces them. The refused
                // text is not cut to the limit.
                stillOpen = dialog.m_hWnd != nullptr;
                focusId = CWnd::GetFocus()->GetDlgCtrlID();
                EditOf(dialog)->GetSel(selStart, selEnd);
                // The refusal kept the dialog open, so the script has to end it, and DoModal
                // returns IDCANCEL.
                dialog.EndDialog(IDCANCEL);
            });
        }
        const int result = dialog.DoModal();
        if (length > 256) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_STREQ(boxText, "Please enter no more than 256 characters.");
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(focusId, uitest::IDC_DIR);
            EXPECT_EQ(selStart, 0);
            EXPECT_EQ(selEnd, 257);
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.m_strDirectory.GetLength(), 256);
            EXPECT_STREQ(dialog.m_strDrive, "C:\\");
        }
    }
}

struct BoxCase {
    const char* name;
    // MB_OK is 0, so a row that gives just an icon still asks for a box with an OK button.
    UINT style;
    // Receives the open box for actions that need a window to aim at; key presses go to the focus
    // and ignore it.
    std::function<void(CWnd* box)> action;
    int answer;  // 0: the box must still be open after the action
};

TEST_F(ControlTest, MessageBoxAnswers)
{
    // Escape and the close box act as OK where OK is the sole button. A Yes/No box has no cancel
    // answer, so there both, and Alt+F4, leave it open. A letter works without Alt when a button
    // has the focus.
    const std::vector<BoxCase> cases = {
        {"OK answers IDOK", MB_OK | MB_ICONEXCLAMATION, [](CWnd*) { input::PressKey(VK_RETURN); }, IDOK},
        {"Escape on an OK box answers IDOK", MB_ICONINFORMATION, [](CWnd*) { input::PressKey(VK_ESCAPE); }, IDOK},
        {"the close box of an OK box answers IDOK", MB_ICONEXCLAMATION, [](CWnd* box) { input::CloseBox(box); }, IDOK},
        {"Yes answers IDYES", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey('Y', kModAlt); }, IDYES},
        {"N on the focused Yes button answers IDNO", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey('N'); }, IDNO},
        {"Enter takes the first button", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey(VK_RETURN); }, IDYES},
        {"Escape on a Yes/No box does nothing", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey(VK_ESCAPE); }, 0},
        {"the close box of a Yes/No box does nothing", MB_YESNO | MB_ICONQUESTION, [](CWnd* box) { input::CloseBox(box); }, 0},
        {"Alt+F4 on a Yes/No box does nothing", MB_YESNO | MB_ICONQUESTION, [](CWnd*) { input::PressKey(VK_F4, kModAlt); }, 0},
        {"a click on No answers IDNO", MB_YESNO | MB_ICONQUESTION, [](CWnd* box) { input::Click(box->GetDlgItem(IDNO)); }, IDNO},
    };
    for (const BoxCase& row : cases) {
        SCOPED_TRACE(row.name);
        bool openAfterAction = false;
        UiScript script;
        script.Then([&] { row.action(winlite::testing::ActiveMessageBox()); });
        // The second step closes a box that ignored the action; without it AfxMessageBox would not
        // return for those rows. The pointer is null if the action already closed the box.
        script.Then([&] {
            CWnd* box = winlite::testing::ActiveMessageBox();
            openAfterAction = box != nullptr;
            if (box)
                box->SendMessage(WM_COMMAND, IDNO);
        });
        // Blocks until the box is answered, and the two steps above run meanwhile, so they must be
        // queued first.
        const int answer = AfxMessageBox("Question", row.style);
        if (row.answer == 0) {
            EXPECT_TRUE(openAfterAction);
            // IDNO here is the answer sent by the second step, as the action itself gave none.
            EXPECT_EQ(answer, IDNO);
        } else {
            EXPECT_EQ(answer, row.answer);
        }
    }
}

TEST_F(ControlTest, AMessageBoxIsModalOverTheActiveWindowAndCentredOnIt)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    bool ownerDisabled = false;
    CRect boxRect;
    CRect ownerRect;
    CString caption;
    UiScript script;
    // Posted, not sent, so this step returns before the box opens. A sent message would hold the
    // step inside the box's loop until the box was answered.
    script.Then([&] { dialog.PostMessage(WM_COMMAND, 5000, 0); });
    // Runs in the box's loop, nested in the dialog's. The owner's disabled state and both
    // rectangles must be read before Enter closes the box.
    script.Then([&] {
        CWnd* box = winlite::testing::ActiveMessageBox();
        ownerDisabled = !dialog.IsWindowEnabled();
        box->GetWindowRect(&boxRect);
        dialog.GetWindowRect(&ownerRect);
        box->GetWindowText(caption);
        input::PressKey(VK_RETURN);
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    // The command shows the box from inside its handler, as the programs do.
    winlite::Desktop::Instance().SetMessageSpy([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
        // The number 5000 just has to agree with the one posted in the first step.
        if (hwnd == &dialog && message == WM_COMMAND && LOWORD(wParam) == 5000)
            AfxMessageBox("Hello", MB_ICONINFORMATION);
    });
    dialog.DoModal();
    // The spy refers to the local dialog, so it must not stay installed after this test.
    winlite::Desktop::Instance().SetMessageSpy(nullptr);
    EXPECT_TRUE(ownerDisabled);
    // The centres may differ by one, since halving an odd sum drops a half pixel.
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
    // The call gives no caption, so the box takes the application's title.
    EXPECT_EQ(caption, winlite::CurrentShell().ApplicationTitle());
}

// A 24-bit BMP of the given size and colour, as the resource compiler would embed it.
std::vector<unsigned char> MakeBmp(int width, int height, unsigned char blue)
{
    // BMP rows are padded to a multiple of four bytes. For a width of 49 the pixels take 147
    // bytes, and (147 + 3) / 4 * 4 gives 148.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int imageBytes = rowBytes * height;
    std::vector<unsigned char> bmp(static_cast<std::size_t>(54 + imageBytes), 0);
    // Writes the low byte first, as the format needs, whatever the byte order of the machine.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    // The pixels start right after the 14-byte file header and the 40-byte info header. Fields not
    // written stay 0 from the vector's fill, and a compression field of 0 means plain pixels.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, static_cast<std::uint32_t>(imageBytes));
    for (int y = 0; y < height; ++y) {
        // Pixels are stored blue, green, red, so setting the first of three bytes leaves the other
        // two at 0. All rows are alike, so their bottom-up order does not matter.
        for (int x = 0; x < width; ++x)
            bmp[static_cast<std::size_t>(54 + y * rowBytes + x * 3)] = blue;
    }
    return bmp;
}

TEST_F(ControlTest, ABitmapButtonTakesOverItsControlAndDrawsByTheRule)
{
    // The images come before the table, which takes their data pointers. Both are static, so those
    // pointers stay good after the test returns.
    static const std::array<std::vector<unsigned char>, 4> images = {MakeBmp(49, 46, 1), MakeBmp(49, 46, 2),
                                                                     MakeBmp(49, 46, 3), MakeBmp(49, 46, 4)};
    static const winlite::BinaryResource resources[] = {
        {"TESTKEYU", images[0].data(), images[0].size()},
        {"TESTKEYD", images[1].data(), images[1].size()},
        {"TESTKEYF", images[2].data(), images[2].size()},
        {"TESTKEYX", images[3].data(), images[3].size()},
    };
    winlite::RegisterResources(resources);

    RecordingDialog dialog(uitest::IDD_BUTTONS);
    // Declared outside the script because it has to outlive the dialog's window, which it becomes
    // part of in the first step.
    CBitmapButton key;
    std::vector<CBitmapButton::Face> faces;
    CRect size;
    bool replaced = false;
    UiScript script;
    script.Then([&] {
        // AutoLoad builds the image names from the control's text, adding U, D, F or X, so the
        // text must be set before the call.
        dialog.GetDlgItem(uitest::IDC_SECOND)->SetWindowText("TESTKEY");
        EXPECT_TRUE(key.AutoLoad(uitest::IDC_SECOND, &dialog));
        replaced = dialog.GetDlgItem(uitest::IDC_SECOND) == &key;
        key.GetClientRect(&size);
        faces.push_back(key.CurrentFace());
        key.EnableWindow(FALSE);
        faces.push_back(key.CurrentFace());
        // Focus is set while the button is still disabled, to show which state wins: the face
        // becomes Focus, not Disabled.
        key.SetFocus();
        faces.push_back(key.CurrentFace());
        key.EnableWindow(TRUE);
        // Read after AutoLoad, which has fitted the control to the 49 by 46 image, so the point
        // lies inside the button's present corner.
        const CRect r = key.State().rect;
        input::MouseDown(&dialog, POINT{r.left + 1, r.top + 1});
    });
    script.Then([&] {
        // The button is still held and also focused here, and Down wins over Focus.
        faces.push_back(key.CurrentFace());
        const CRect r = key.State().rect;
        // Released inside the button, so the press counts as a click and the dialog logs its one
        // command.
        input::MouseUp(&dialog, POINT{r.left + 1, r.top + 1});
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    EXPECT_TRUE(replaced);
    EXPECT_EQ(size.Width(), 49);
    EXPECT_EQ(size.Height(), 46);
    using Face = CBitmapButton::Face;
    EXPECT_EQ(faces, (std::vector<Face>{Face::Up, Face::Disabled, Face::Focus, Face::Down}));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 1011"}));
    // Closing the dialog destroys the window but not this object, which must be left without a
    // handle.
    EXPECT_EQ(key.m_hWnd, nullptr);
}

}  // namespace
