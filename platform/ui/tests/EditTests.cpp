// The edit: typing, capitals, keys, selection by keyboard and mouse, scrolling, limits.

#include "TestDialogs.h"

#include "ui/controls/Edit.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

using uitest::RecordingDialog;
using winlite::kModShift;
namespace input = winlite::input;

namespace {

// Tests the single-line edit inside a real dialog: each test hands a list of steps to RunSteps,
// which carries them out in order while the dialog is open. One step sets up text, focus or
// selection, later ones inject keys or mouse input, and the text, selection, scroll position or
// caret is read after that. The edit under test turns letters into capitals, so expected texts are
// in capitals whatever was typed. The last test also replaces the display backend, to move the
// clock by hand and to see which areas are repainted.
class EditTest : public uitest::DialogTest {};

TEST_F(EditTest, TheCapitalsEditTurnsTypedLettersIntoCapitals)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CString text;
    uitest::RunSteps(dialog, {
        [&] { uitest::DirectoryEdit(dialog)->SetFocus(); },
        [&] { input::TypeText("games\\Word 2.x"); },
        [&] { dialog.GetDlgItemText(uitest::IDC_DIR, text); },
    });
    // Only letters change; the backslash, the space, the digit and the full stop come through as
    // typed.
    EXPECT_STREQ(text, "GAMES\\WORD 2.X");
}

TEST_F(EditTest, ATypedLetterReachesTheEditAsKeyAndCharacterAndItsParentAsAChange)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<std::string> sequence;
    uitest::RunSteps(dialog, {
        [&] {
            uitest::DirectoryEdit(dialog)->SetFocus();
            winlite::Desktop::Instance().SetMessageSpy([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
                if (CWnd::FromHandle(hwnd) == uitest::DirectoryEdit(dialog) && message == WM_KEYDOWN)
                    sequence.push_back("edit keydown " + std::to_string(wParam));
                else if (CWnd::FromHandle(hwnd) == uitest::DirectoryEdit(dialog) && message == WM_CHAR)
                    sequence.push_back("edit char " + std::string(1, static_cast<char>(wParam)));
                else if (CWnd::FromHandle(hwnd) == uitest::DirectoryEdit(dialog) && message == WM_KEYUP)
                    sequence.push_back("edit keyup " + std::to_string(wParam));
                else if (CWnd::FromHandle(hwnd) == &dialog && message == WM_COMMAND)
                    sequence.push_back("dialog command " + std::to_string(LOWORD(wParam)) + "/" +
                                       std::to_string(HIWORD(wParam)));
            });
            input::TypeText("q");
        },
        [&] { winlite::Desktop::Instance().SetMessageSpy(nullptr); },
    });
    EXPECT_EQ(sequence, (std::vector<std::string>{"edit keydown 81", "edit char q", "dialog command 1006/768",
                                                  "edit keyup 81"}));
}

// One row: the keys are pressed first, with the caret after the last letter, then the typed text
// is entered, and the result is the whole text.
struct EditCase {
    const char* name;
    const char* start;
    std::vector<std::pair<UINT, UINT>> keys;  // key, modifiers
    const char* typed;
    const char* result;
};

TEST_F(EditTest, EditKeys)
{
    // For Left with "X" the caret goes from 3 to 2 and the letter is inserted there: "AB", "X",
    // "C". After Shift+Home the selection is 0 to 3, so "Z" replaces all three letters. Backspace
    // at 0 and Delete at 3 have nothing to remove.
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
        SCOPED_TRACE(row.name);
        RecordingDialog dialog(uitest::IDD_DIRECTORY);
        CString text;
        std::vector<std::function<void()>> steps;
        steps.push_back([&] {
            CEdit* edit = uitest::DirectoryEdit(dialog);
            edit->SetWindowText(row.start);
            edit->SetFocus();
            // Each start text has three letters, so this puts the caret at the end with nothing
            // selected. It comes after the focus call, so the start position does not depend on
            // what taking the focus does to the selection.
            edit->SetSel(3, 3);
        });
        for (const auto& [key, mods] : row.keys) {
            // The steps run after this loop, so they need copies; before C++20 a lambda cannot
            // capture the names of a structured binding, hence the two plain variables.
            const UINT k = key;
            const UINT m = mods;
            steps.push_back([k, m] { input::PressKey(k, m); });
        }
        steps.push_back([&] { input::TypeText(row.typed); });
        steps.push_back([&] { dialog.GetDlgItemText(uitest::IDC_DIR, text); });
        uitest::RunSteps(dialog, steps);
        EXPECT_STREQ(text, row.result);
    }
}

TEST_F(EditTest, TypingStopsAtTheEditsLimit)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CString text;
    uitest::RunSteps(dialog, {
        [&] {
            // With a limit of 3 the first three letters go in and "d" and "e" are dropped; the
            // text that is already there stays.
            uitest::DirectoryEdit(dialog)->SendMessage(EM_LIMITTEXT, 3);
            uitest::DirectoryEdit(dialog)->SetFocus();
            input::TypeText("abcde");
        },
        [&] { dialog.GetDlgItemText(uitest::IDC_DIR, text); },
    });
    EXPECT_STREQ(text, "ABC");
}

TEST_F(EditTest, TabIntoAnEditSelectsAllOfItsText)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int start = -1;
    int end = -1;
    uitest::RunSteps(dialog, {
        [&] { uitest::DirectoryEdit(dialog)->SetWindowText("GAMES"); },
        [&] { input::PressKey(VK_TAB); },
        [&] { uitest::DirectoryEdit(dialog)->GetSel(start, end); },
    });
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
}

TEST_F(EditTest, EmSetSelSelectsAndAMouseDragSelectsToo)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int start = -1;
    int end = -1;
    int dragStart = -1;
    int dragEnd = -1;
    uitest::RunSteps(dialog, {
        [&] {
            CEdit* edit = uitest::DirectoryEdit(dialog);
            edit->SetWindowText("ABCDEFGH");
            // An end of -1 stands for the end of the text, so GetSel gives 0 and 8 and not the -1
            // itself.
            edit->SendMessage(EM_SETSEL, 0, -1);
            edit->GetSel(start, end);
        },
        [&] {
            // The rectangle is in the dialog's coordinates, as the mouse calls expect. The drag
            // runs at half height from just inside the left edge to just inside the right one,
            // where the nearest caret position is after the eighth letter.
            const CRect r = uitest::DirectoryEdit(dialog)->State().rect;
            input::MouseDown(&dialog, POINT{r.left + 2, r.top + r.Height() / 2});
            input::MouseMove(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
            input::MouseUp(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
        },
        [&] { uitest::DirectoryEdit(dialog)->GetSel(dragStart, dragEnd); },
    });
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(dragStart, 0);
    EXPECT_EQ(dragEnd, 8);
}

TEST_F(EditTest, AShiftClickExtendsTheSelectionToThePoint)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int start = -1;
    int end = -1;
    uitest::RunSteps(dialog, {
        [&] {
            CEdit* edit = uitest::DirectoryEdit(dialog);
            edit->SetWindowText("ABCDEFGH");
            edit->SetFocus();
            // The empty selection at 0 is the fixed end that the click has to keep; a click
            // without Shift would place the caret at the point and select nothing.
            edit->SetSel(0, 0);
            const CRect r = edit->State().rect;
            input::KeyDown(VK_SHIFT);
            input::MouseDown(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
            input::MouseUp(&dialog, POINT{r.right - 2, r.top + r.Height() / 2});
            // Shift must be released again, or it would count as held for the input that follows.
            input::KeyUp(VK_SHIFT);
        },
        [&] { uitest::DirectoryEdit(dialog)->GetSel(start, end); },
    });
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
}

TEST_F(EditTest, TheEditScrollsToKeepTheCaretInView)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    int scrolledTo = 0;
    int afterHome = -1;
    uitest::RunSteps(dialog, {
        [&] { uitest::DirectoryEdit(dialog)->SetFocus(); },
        [&] { input::TypeText(std::string(60, 'W')); },
        [&] {
            scrolledTo = uitest::DirectoryEdit(dialog)->FirstVisible();
            input::PressKey(VK_HOME);
        },
        [&] { afterHome = uitest::DirectoryEdit(dialog)->FirstVisible(); },
    });
    EXPECT_GT(scrolledTo, 0);
    EXPECT_EQ(afterHome, 0);
}

}  // namespace

namespace {

TEST_F(EditTest, TheCaretBlinksAtTheSystemsRateWhileTheEditHasTheFocusAndRepaintsNothingElse)
{
    auto backend = std::make_unique<uitest::RecordingBackend>();
    uitest::RecordingBackend& recorder = *backend;
    winlite::Desktop::Instance().SetBackend(std::move(backend));
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<std::uint64_t> blinks;  // when each blink reached the edit
    winlite::Desktop::Instance().SetMessageSpy([&](HWND hwnd, UINT message, WPARAM, LPARAM) {
        if (CWnd::FromHandle(hwnd) == uitest::DirectoryEdit(dialog) && message == WM_SYSTIMER)
            blinks.push_back(winlite::Desktop::Instance().Now());
    });
    std::vector<bool> phases;  // the caret's phase before each step
    std::vector<RECT> repaintedByBlink;
    std::vector<std::uint64_t> blinksWithFocus;
    CRect edit;
    auto phase = [&] { phases.push_back(uitest::DirectoryEdit(dialog)->CaretOn()); };
    uitest::RunSteps(dialog, {
        [&] {
            uitest::DirectoryEdit(dialog)->SetFocus();
            input::TypeText("AB");
        },
        [&] {
            phase();
            recorder.presented.clear();
            recorder.AdvanceClock(CEdit::kCaretBlinkMs);
        },
        [&] {
            phase();
            repaintedByBlink = recorder.presented[dialog.State().surface->Id()];
            edit = uitest::DirectoryEdit(dialog)->State().rect;
            recorder.AdvanceClock(CEdit::kCaretBlinkMs);
        },
        [&] {
            phase();
            recorder.AdvanceClock(CEdit::kCaretBlinkMs);
        },
        // A key shows the caret again.
        [&] {
            phase();
            input::PressKey(VK_LEFT);
        },
        [&] {
            phase();
            blinksWithFocus = blinks;
            blinks.clear();
            input::PressKey(VK_TAB);
        },
        [&] { recorder.AdvanceClock(3 * CEdit::kCaretBlinkMs); },
    });
    winlite::Desktop::Instance().SetMessageSpy(nullptr);
    EXPECT_EQ(phases, (std::vector<bool>{true, false, true, false, true}));
    ASSERT_EQ(blinksWithFocus.size(), 3u);
    EXPECT_EQ(blinksWithFocus[1] - blinksWithFocus[0], CEdit::kCaretBlinkMs);
    EXPECT_EQ(blinksWithFocus[2] - blinksWithFocus[1], CEdit::kCaretBlinkMs);
    EXPECT_TRUE(blinks.empty()) << "an edit without the focus does not blink";
    ASSERT_EQ(repaintedByBlink.size(), 1u);
    const RECT r = repaintedByBlink.front();
    EXPECT_EQ(r.right - r.left, 1) << "only the caret's column";
    EXPECT_TRUE(edit.PtInRect(POINT{r.left, r.top}) && r.bottom <= edit.bottom);
}

}  // namespace
