// The dialog manager's keyboard and mouse rules, as tables of cases named by their row.

#include "TestDialogs.h"

#include "ui/windows/Desktop.h"
#include "ui/input/InputInjector.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/WinApp.h"
#include "base/Shell.h"
#include "ui/controls/Button.h"
#include "ui/dialogs/ControlRegistry.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using uitest::RecordingDialog;
using winlite::kModAlt;
using winlite::kModControl;
using winlite::kModShift;
using winlite::testing::UiScript;
namespace input = winlite::input;

namespace {

// Drives test dialogs with injected keys and mouse input and compares what the dialog logged and
// where the focus ended. The key tables go through one helper, which queues an optional
// preparation, one step for each key and a last step that reads the state and ends the dialog; the
// queue runs inside DoModal. The mouse, message box and raise tests build scripts of their own in
// the same shape. A control whose dialog code can be set shows that the dialog manager goes by
// what a control answers, and two tests read the key state directly.
struct Key {
    UINT virtualKey;
    UINT modifiers = 0;
};

// What a run leaves behind. A focusId of 0 means that no window had the focus, while -1 is the id
// the dialog itself answers, so the two cases stay apart.
struct Outcome {
    std::vector<std::string> log;
    int focusId = 0;
    CString editText;
};

// Opens the dialog, presses the keys one by one as the user would, and reads back what the
// dialog received and where the focus is.
Outcome PressKeys(UINT templateId, const std::vector<Key>& keys,
                  const std::function<void(CDialog&)>& prepare = {})
{
    RecordingDialog dialog(templateId);
    // Escape is among the keys tried. If the dialog ended on cancel, the keys after it and the
    // reading step would find no open dialog.
    dialog.endOnCancel = false;
    Outcome outcome;
    UiScript script;
    // The preparation is a step of its own ahead of the keys, because the controls it changes
    // exist only once DoModal has created the dialog.
    if (prepare)
        script.Then([&] { prepare(dialog); });
    // The key is captured by value, since the step runs later, inside DoModal, when this loop is
    // long over.
    for (const Key& key : keys)
        script.Then([key] { input::PressKey(key.virtualKey, key.modifiers); });
    // The focus and the text must be read before EndDialog, while the controls still exist; the
    // log belongs to the dialog object and can wait until DoModal has returned.
    script.Then([&] {
        CWnd* focus = CWnd::GetFocus();
        outcome.focusId = focus ? focus->GetDlgCtrlID() : 0;
        dialog.GetDlgItemText(uitest::IDC_EDIT, outcome.editText);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    outcome.log = dialog.log;
    return outcome;
}

class KeyboardTest : public uitest::DialogTest {};

// One row of the key table: the keys to press in a fresh dialog, the log they should leave and the
// id of the control that should then have the focus.
struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    std::vector<std::string> log;
    int focusId;
};

TEST_F(KeyboardTest, DialogManagerKeys)
{
    using uitest::IDC_DEFAULT;
    using uitest::IDC_EDIT;
    using uitest::IDC_FIRST;
    using uitest::IDC_SECOND;
    // The logged numbers are control ids: 1010 is IDC_FIRST, 1011 IDC_SECOND and 1014 IDC_DEFAULT.
    // The Tab ring has four stops: one press from the edit reaches IDC_FIRST, three reach
    // IDC_DEFAULT and the fourth is back at the edit. The arrows use a smaller ring without the
    // edit, so Left from IDC_FIRST wraps to IDC_DEFAULT.
    const std::vector<KeyCase> cases = {
        {"the first tab stop has the focus at the start", {}, {}, IDC_EDIT},
        {"Tab moves to the next tab stop", {{VK_TAB}}, {}, IDC_FIRST},
        {"Tab passes over disabled and hidden controls", {{VK_TAB}, {VK_TAB}, {VK_TAB}}, {}, IDC_DEFAULT},
        {"Tab wraps around", {{VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_TAB}}, {}, IDC_EDIT},
        {"Shift+Tab wraps backwards", {{VK_TAB, kModShift}}, {}, IDC_DEFAULT},
        {"Enter clicks the focused push button", {{VK_TAB}, {VK_RETURN}}, {"command 1010"}, IDC_FIRST},
        {"Enter elsewhere sends the default button", {{VK_RETURN}}, {"command 1014"}, IDC_EDIT},
        {"Escape sends IDCANCEL", {{VK_ESCAPE}}, {"cancel"}, IDC_EDIT},
        {"Alt+letter clicks the button and leaves the focus", {{'S', kModAlt}}, {"command 1011"}, IDC_EDIT},
        {"Alt+letter of a disabled button does nothing", {{'D', kModAlt}}, {}, IDC_EDIT},
        {"Alt+letter of a hidden button does nothing", {{'H', kModAlt}}, {}, IDC_EDIT},
        {"a letter alone on a button is its mnemonic", {{VK_TAB}, {'S'}}, {"command 1011"}, IDC_FIRST},
        {"a letter alone in an edit is no mnemonic", {{'S'}}, {}, IDC_EDIT},
        {"Space clicks the focused button", {{VK_TAB}, {VK_SPACE}}, {"command 1010"}, IDC_FIRST},
        {"an arrow moves among the buttons of a group", {{VK_TAB}, {VK_RIGHT}}, {}, IDC_SECOND},
        {"an arrow wraps within the group", {{VK_TAB}, {VK_LEFT}}, {}, IDC_DEFAULT},
        {"Alt+F4 without OnClose is IDCANCEL", {{VK_F4, kModAlt}}, {"cancel"}, IDC_EDIT},
        {"Ctrl+Tab is no Tab", {{VK_TAB, kModControl}}, {}, IDC_EDIT},
    };
    // Each row opens its own dialog, so no row inherits the focus or the log of the one before.
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = PressKeys(uitest::IDD_BUTTONS, row.keys);
        EXPECT_EQ(outcome.log, row.log);
        EXPECT_EQ(outcome.focusId, row.focusId);
    }
}

TEST_F(KeyboardTest, EnterWithoutADefaultButtonSendsIdok)
{
    // Escape comes first to show that the dialog survives a cancel in this setup; Enter then finds
    // no default button in the template and falls back to OK.
    EXPECT_EQ(PressKeys(uitest::IDD_NO_DEFAULT, {{VK_ESCAPE}, {VK_RETURN}}).log,
              (std::vector<std::string>{"cancel", "ok"}));
}

TEST_F(KeyboardTest, EnterDoesNothingWhenTheDefaultButtonIsDisabled)
{
    // The focus is in the edit, so Enter looks for the default button. A disabled one swallows the
    // key: the log stays empty and holds no "ok", so the fallback to IDOK is for templates without
    // a default button only.
    const Outcome outcome = PressKeys(uitest::IDD_BUTTONS, {{VK_RETURN}}, [](CDialog& dialog) {
        dialog.GetDlgItem(uitest::IDC_DEFAULT)->EnableWindow(FALSE);
    });
    EXPECT_TRUE(outcome.log.empty());
}

TEST_F(KeyboardTest, ADisabledControlHoldsTheFocusWithoutTakingInput)
{
    // SetFocus puts the focus on the disabled button directly, which Tab would pass over. Space
    // would click an enabled button and a letter would be tried as a mnemonic, but here neither
    // may log anything or move the focus.
    const Outcome outcome = PressKeys(uitest::IDD_BUTTONS, {{VK_SPACE}, {'X'}}, [](CDialog& dialog) {
        dialog.GetDlgItem(uitest::IDC_DISABLED)->SetFocus();
    });
    EXPECT_TRUE(outcome.log.empty());
    EXPECT_EQ(outcome.focusId, uitest::IDC_DISABLED);
    // Tab still moves on from it.
    const Outcome moved = PressKeys(uitest::IDD_BUTTONS, {{VK_TAB}}, [](CDialog& dialog) {
        dialog.GetDlgItem(uitest::IDC_DISABLED)->SetFocus();
    });
    EXPECT_EQ(moved.focusId, uitest::IDC_DEFAULT);
}

TEST_F(KeyboardTest, ADisabledOrHiddenControlIsNeverActivatedByTheMouse)
{
    // The third click, on an enabled button, is the counter-check: it logs its command and takes
    // the focus, so the silence of the first two is not due to clicks that never arrive.
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    int focusAfterClicks = 0;
    UiScript script;
    script.Then([&] { input::Click(dialog.GetDlgItem(uitest::IDC_DISABLED)); });
    script.Then([&] { input::Click(dialog.GetDlgItem(uitest::IDC_HIDDEN)); });
    script.Then([&] { input::Click(dialog.GetDlgItem(uitest::IDC_SECOND)); });
    script.Then([&] {
        focusAfterClicks = CWnd::GetFocus()->GetDlgCtrlID();
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 1011"}));
    EXPECT_EQ(focusAfterClicks, uitest::IDC_SECOND);
}

TEST_F(KeyboardTest, AButtonSendsItsCommandOnlyWhenReleasedOverIt)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    bool pressedWhileHeld = false;
    UiScript script;
    CWnd* first = nullptr;
    script.Then([&] {
        first = dialog.GetDlgItem(uitest::IDC_FIRST);
        // The button's rectangle is in the dialog's coordinates, the same ones the mouse calls
        // take with the dialog as their window; two pixels in from the corner is inside the
        // button.
        const CRect r = first->State().rect;
        input::MouseDown(&dialog, POINT{r.left + 2, r.top + 2});
    });
    script.Then([&] {
        // The pressed look is read while the mouse button is still down, a step after the press.
        // Moving away and releasing at (300, 150) then has to drop the click.
        pressedWhileHeld = static_cast<CButton*>(first)->IsPressed();
        input::MouseMove(&dialog, POINT{300, 150});
        input::MouseUp(&dialog, POINT{300, 150});
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    EXPECT_TRUE(pressedWhileHeld);
    EXPECT_TRUE(dialog.log.empty());
}

// Handles the close request itself and ends with 99, a result that neither IDOK nor IDCANCEL
// gives, so the return value of DoModal proves that this handler ended the dialog. It does not
// call the base class, and no cancel may follow in the log.
class ClosingDialog : public RecordingDialog {
public:
    ClosingDialog() : RecordingDialog(uitest::IDD_BUTTONS) {}
    void OnClose()
    {
        log.push_back("close");
        EndDialog(99);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClosingDialog, RecordingDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST_F(KeyboardTest, TheCloseBoxAndAltF4AreTheCloseRequest)
{
    // Neither script has a step that ends the dialog: the close request has to do it. With a
    // handler the result is 99 and the log holds only "close"; without one the same request turns
    // into a cancel and the result is IDCANCEL.
    for (const bool useCloseBox : {true, false}) {
        SCOPED_TRACE(useCloseBox ? "close box" : "Alt+F4");
        ClosingDialog handled;
        UiScript script;
        script.Then([&] {
            if (useCloseBox)
                input::CloseBox(&handled);
            else
                input::PressKey(VK_F4, kModAlt);
        });
        EXPECT_EQ(handled.DoModal(), 99);
        EXPECT_EQ(handled.log, (std::vector<std::string>{"close"}));

        RecordingDialog plain(uitest::IDD_BUTTONS);
        UiScript plainScript;
        plainScript.Then([&] {
            if (useCloseBox)
                input::CloseBox(&plain);
            else
                input::PressKey(VK_F4, kModAlt);
        });
        EXPECT_EQ(plain.DoModal(), IDCANCEL);
        EXPECT_EQ(plain.log, (std::vector<std::string>{"cancel"}));
    }
}

// Counts the help commands that reach the application. No test passes the object on: constructing
// it is enough for the running dialog to find it as the application.
class HelpApp : public CWinApp {
public:
    int helpRequests = 0;
    void OnHelpFinder() { ++helpRequests; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HelpApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelpFinder)
END_MESSAGE_MAP()

TEST_F(KeyboardTest, F1AloneGoesFromTheActiveWindowToTheApplication)
{
    const struct {
        const char* name;
        UINT modifiers;
        int requests;
    } cases[] = {
        {"F1 alone", 0, 1},
        {"Shift+F1", kModShift, 0},
        {"Ctrl+F1", kModControl, 0},
        {"Alt+F1", kModAlt, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new application for each row starts the count at 0, so a row with a modifier cannot
        // profit from the plain F1 before it.
        HelpApp app;
        PressKeys(uitest::IDD_BUTTONS, {{VK_F1, row.modifiers}});
        EXPECT_EQ(app.helpRequests, row.requests);
    }
}

TEST_F(KeyboardTest, GetAsyncKeyStateAnswersFromTheKeysSeen)
{
    // The keyboard state is shared by all tests in the process, so presses left over from an
    // earlier one must be cleared first.
    winlite::Keyboard().Reset();
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    input::KeyDown(VK_ESCAPE);
    // The high bit says that the key is down now, the low bit that it was pressed since the last
    // query. Asking clears the low bit, so the second query gives 0x8000. The result is a signed
    // 16-bit value; without the cast 0x8001 would be compared as a negative number and never
    // match.
    EXPECT_EQ(static_cast<std::uint16_t>(GetAsyncKeyState(VK_ESCAPE)), 0x8001);
    EXPECT_EQ(static_cast<std::uint16_t>(GetAsyncKeyState(VK_ESCAPE)), 0x8000);
    input::KeyUp(VK_ESCAPE);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    // A press and release between two queries leaves just the low bit, and only for the first
    // query after it. No dialog runs here, so no message loop handles the key in between.
    input::PressKey(VK_ESCAPE);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0x0001);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
}

TEST_F(KeyboardTest, APressNoLongerCountsAsPressedSinceOnceItsKeyMessageWasHandled)
{
    winlite::Keyboard().Reset();
    std::int16_t afterwards = -1;
    PressKeys(uitest::IDD_BUTTONS, {{VK_ESCAPE}}, [&](CDialog&) {});
    // Unlike in the test before, a dialog has handled the key message by now, and that uses up the
    // pressed-since bit: the answer is 0 and not 0x0001. A loop that polls for Escape therefore
    // does not see a press that a dialog already answered.
    afterwards = GetAsyncKeyState(VK_ESCAPE);
    EXPECT_EQ(afterwards, 0);
}

TEST_F(KeyboardTest, AClickReachesTheButtonAndItsCommandTheDialog)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    std::vector<std::string> sequence;
    CWnd* first = nullptr;
    winlite::Desktop::Instance().SetMessageSpy([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
        const CWnd* window = CWnd::FromHandle(hwnd);
        const char* who = window && window == first ? "button" : window == &dialog ? "dialog" : nullptr;
        if (!who)
            return;
        const char* what = message == WM_LBUTTONDOWN ? "buttondown"
                           : message == WM_LBUTTONUP ? "buttonup"
                           : message == WM_SETFOCUS  ? "setfocus"
                           : message == WM_COMMAND   ? "command"
                                                     : nullptr;
        if (what)
            sequence.push_back(std::string(who) + " " + what + (message == WM_COMMAND ? " " + std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)) : ""));
    });
    UiScript script;
    script.Then([&] {
        first = dialog.GetDlgItem(uitest::IDC_FIRST);
        input::Click(first);
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    winlite::Desktop::Instance().SetMessageSpy(nullptr);
    EXPECT_EQ(sequence, (std::vector<std::string>{"button buttondown", "button setfocus", "button buttonup",
                                                  "dialog command 1010/0"}));
}

}  // namespace

namespace {

TEST_F(KeyboardTest, HidingTheFocusedControlHandsTheFocusBackToTheDialog)
{
    // The button has to hold the focus at the moment it is hidden. No keys follow, so the focus
    // read at the end is what hiding alone left.
    const Outcome hidden = PressKeys(uitest::IDD_BUTTONS, {}, [](CDialog& dialog) {
        dialog.GetDlgItem(uitest::IDC_SECOND)->SetFocus();
        dialog.GetDlgItem(uitest::IDC_SECOND)->ShowWindow(SW_HIDE);
    });
    EXPECT_EQ(hidden.focusId, -1);  // the dialog itself
    const Outcome enter = PressKeys(uitest::IDD_BUTTONS, {{VK_RETURN}}, [](CDialog& dialog) {
        dialog.GetDlgItem(uitest::IDC_SECOND)->SetFocus();
        dialog.GetDlgItem(uitest::IDC_SECOND)->ShowWindow(SW_HIDE);
    });
    // With the focus on the dialog, Enter goes to the default button, 1014, and not to the hidden
    // button that had the focus, which would be 1011.
    EXPECT_EQ(enter.log, (std::vector<std::string>{"command 1014"}));
}

TEST_F(KeyboardTest, DisablingTheFocusedButtonHandsTheFocusAndTheDefaultBorderBackToTheDialog)
{
    // A button that disables itself when clicked must not go on wearing the focus and the
    // default border, while Enter goes to the default button.
    int defaultLookId = 0;
    const Outcome enter = PressKeys(uitest::IDD_BUTTONS, {{VK_RETURN}}, [&](CDialog& dialog) {
        dialog.GetDlgItem(uitest::IDC_SECOND)->SetFocus();
        dialog.GetDlgItem(uitest::IDC_SECOND)->EnableWindow(FALSE);
        // The default look is read at once, before any key, so it shows the effect of disabling
        // alone.
        defaultLookId = dialog.DefaultLookButton()->GetDlgCtrlID();
    });
    EXPECT_EQ(enter.focusId, -1);  // the dialog itself
    EXPECT_EQ(defaultLookId, uitest::IDC_DEFAULT);
    EXPECT_EQ(enter.log, (std::vector<std::string>{"command 1014"}));
    const Outcome tab = PressKeys(uitest::IDD_BUTTONS, {{VK_TAB}}, [](CDialog& dialog) {
        dialog.GetDlgItem(uitest::IDC_SECOND)->SetFocus();
        dialog.GetDlgItem(uitest::IDC_SECOND)->EnableWindow(FALSE);
    });
    // Tab starts over at the first tab stop, because the focus is on the dialog itself. Had it
    // stayed on the disabled button, Tab would have gone on to IDC_DEFAULT.
    EXPECT_EQ(tab.focusId, uitest::IDC_EDIT);
}

TEST_F(KeyboardTest, AClickOrAFocusRequestOnTheActiveWindowTakesTheDisplaysKeyboardBack)
{
    // Without a window manager the keyboard stays lost when another program's window that
    // had it closes; the active window must ask for it again when the user clicks into it.
    int raises = 0;
    // The counting backend has to be in place before the dialog opens, so that the dialog's window
    // is made by it and its raises reach the counter.
    winlite::Desktop::Instance().SetBackend(std::make_unique<winlite::testing::RaiseCountingBackend>(raises));
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    int afterClick = 0;
    int afterFocusRequest = 0;
    UiScript script;
    script.Then([&] {
        ASSERT_EQ(winlite::Desktop::Instance().ActiveWindow(), &dialog);
        // Opening the dialog may raise it as well; only what the click causes should count.
        raises = 0;
        input::Click(dialog.GetDlgItem(uitest::IDC_FIRST));
    });
    script.Then([&] {
        afterClick = raises;
        raises = 0;
        dialog.SetFocus();
        // The click is counted a step later, after its messages were handled, but a direct
        // SetFocus call must have raised the window by the time it returns.
        afterFocusRequest = raises;
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(afterClick, 1);
    EXPECT_EQ(afterFocusRequest, 1);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 1010"}));
}

// Opens a message box from a command, as a program does, and ends when it is answered.
class BoxOpeningDialog : public RecordingDialog {
public:
    // The command that opens the box; the test posts it, and the message map leads it to
    // OnShowBox.
    static constexpr UINT kShowBox = 2101;
    BoxOpeningDialog() : RecordingDialog(uitest::IDD_BUTTONS) {}
    void OnShowBox()
    {
        // The call returns only when the box is answered. Until then the script's further steps
        // run inside the box's own message loop, with this handler still on the stack.
        AfxMessageBox("Modal", MB_OK);
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BoxOpeningDialog, RecordingDialog)
    ON_COMMAND(BoxOpeningDialog::kShowBox, OnShowBox)
END_MESSAGE_MAP()

TEST_F(KeyboardTest, AClickOnTheOwnerOfAMessageBoxBringsTheBoxBackToTheFront)
{
    int raises = 0;
    winlite::Desktop::Instance().SetBackend(std::make_unique<winlite::testing::RaiseCountingBackend>(raises));
    BoxOpeningDialog dialog;
    CWnd* box = nullptr;
    CWnd* activeAfterClick = nullptr;
    int raisesAfterClick = 0;
    UiScript script;
    // The command is posted, not sent, so this step is over before the box opens and the next
    // steps can act on the box.
    script.Then([&] { dialog.PostMessage(WM_COMMAND, BoxOpeningDialog::kShowBox, 0); });
    script.Then([&] {
        box = winlite::testing::ActiveMessageBox();
        raises = 0;
        // The click is aimed at the disabled owner. It must leave the box active and raise it
        // once.
        input::Click(dialog.GetDlgItem(uitest::IDC_FIRST));
    });
    script.Then([&] {
        raisesAfterClick = raises;
        activeAfterClick = winlite::Desktop::Instance().ActiveWindow();
        // Enter answers the box; OnShowBox then goes on and ends the dialog, so the script needs
        // no step for that.
        input::PressKey(VK_RETURN);
    });
    dialog.DoModal();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(activeAfterClick, box);
    EXPECT_EQ(raisesAfterClick, 1);
    const std::string firstClicked = "command " + std::to_string(uitest::IDC_FIRST);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), firstClicked), 0) << "the disabled owner took the click";
}

}  // namespace

namespace {

// A control the dialog manager has never heard of, whose automation label says nothing of
// what it is: it behaves by the dialog code it answers alone.
class CustomControl : public CWnd {
public:
    // The DLGC_ bits given to the dialog manager on each question. With 0 the control claims no
    // keys and counts neither as a button nor as a label.
    UINT code = 0;
    // The key downs that reached the control's window procedure. A key the dialog manager uses up
    // itself, such as Tab without DLGC_WANTTAB, does not appear.
    std::vector<UINT> keys;
    bool transparent = false;

    winlite::ControlDescription Describe() const override
    {
        winlite::ControlDescription description = CWnd::Describe();
        description.className = "custom";
        return description;
    }
    UINT GetDlgCode(const MSG*) const override { return code; }
    bool HitTest(POINT point) const override { return !transparent && CWnd::HitTest(point); }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return usesUpEscape && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE;
    }
    bool usesUpEscape = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(wParam));
        if (message == BM_CLICK || message == WM_LBUTTONUP)
            NotifyParent(BN_CLICKED);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr UINT IDD_CUSTOM = 9201;
constexpr int IDC_CUSTOM = 1301;
constexpr int IDC_UNDER = 1302;

// Registered during static initialisation, so the class is known before a test opens the template.
// The name must match the one in the template, or the dialog would not open.
const bool customRegistered =
    winlite::RegisterControlClass("customtest", [](DWORD) { return std::make_unique<CustomControl>(); });

// The order of the items carries meaning: the button after the custom control is also where a
// label's mnemonic sends the focus. The two share one rectangle, so one click point serves both.
constexpr DialogItemTemplate kCustomItems[] = {
    winlite::dlg::Control("&Custom", IDC_CUSTOM, "customtest", WS_VISIBLE | WS_TABSTOP, 10, 10, 40, 14),
    winlite::dlg::PushButton("&Under", IDC_UNDER, 10, 10, 40, 14),
    winlite::dlg::DefPushButton("OK", IDOK, 60, 10, 40, 14),
};
constexpr DialogTemplate kCustomTemplates[] = {
    {IDD_CUSTOM, WS_POPUP | WS_CAPTION, 0, 0, 120, 40, "Custom", "System", 8, kCustomItems},
};

struct CodeCase {
    const char* name;
    UINT code;
    std::vector<Key> keys;
    std::vector<std::string> log;    // what the dialog received
    std::vector<UINT> controlKeys;   // the key downs that reached the control
    std::optional<int> focus = {};   // the control that has the focus afterwards
};

TEST_F(KeyboardTest, ANewControlBehavesByTheDialogCodeItAnswers)
{
    winlite::RegisterDialogTemplates(kCustomTemplates);
    ASSERT_TRUE(customRegistered);
    // In the first row the dialog manager answers Enter with a click, so the command is logged
    // though no key down reaches the control. With DLGC_WANTTAB it is the other way round: the key
    // down arrives and the dialog logs nothing.
    const std::vector<CodeCase> cases = {
        {"a push button takes Enter", DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, {{VK_RETURN}}, {"command 1301"}, {}},
        {"without a code Enter goes to the default button", 0, {{VK_RETURN}}, {"ok"}, {}},
        {"a button is clicked by its mnemonic", DLGC_BUTTON, {{'C', kModAlt}}, {"command 1301"}, {}},
        {"a control without a code has no mnemonic", 0, {{'C', kModAlt}}, {}, {}},
        {"a label's mnemonic hands the focus to the control after it", DLGC_STATIC, {{'C', kModAlt}}, {}, {}, IDC_UNDER},
        {"a control that wants Tab keeps it", DLGC_WANTTAB, {{VK_TAB}}, {}, {VK_TAB}},
        {"a control that wants the message keeps Escape", DLGC_WANTMESSAGE, {{VK_ESCAPE}}, {}, {VK_ESCAPE}},
        {"arrows on a button move within the group", DLGC_BUTTON, {{VK_RIGHT}}, {}, {}},
        {"a button that wants arrows keeps them", DLGC_BUTTON | DLGC_WANTARROWS, {{VK_RIGHT}}, {}, {VK_RIGHT}},
    };
    for (const CodeCase& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingDialog dialog(IDD_CUSTOM);
        dialog.endOnCancel = false;
        CustomControl* control = nullptr;
        UiScript script;
        script.Then([&] {
            control = static_cast<CustomControl*>(dialog.GetDlgItem(IDC_CUSTOM));
            // The code is set before the focus and the keys, so that everything after it is judged
            // by the row's answer.
            control->code = row.code;
            control->SetFocus();
        });
        for (const Key& key : row.keys)
            script.Then([key] { input::PressKey(key.virtualKey, key.modifiers); });
        std::vector<UINT> controlKeys;
        int focus = 0;
        script.Then([&] {
            controlKeys = control->keys;
            focus = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            dialog.EndDialog(IDABORT);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.log, row.log);
        EXPECT_EQ(controlKeys, row.controlKeys);
        // Rows without a focus leave it unchecked; only the label row is about where the focus
        // goes.
        if (row.focus) {
            EXPECT_EQ(focus, *row.focus);
        }
    }
}

TEST_F(KeyboardTest, AControlSeesItsMessagesBeforeItsDialog)
{
    winlite::RegisterDialogTemplates(kCustomTemplates);
    RecordingDialog dialog(IDD_CUSTOM);
    dialog.endOnCancel = false;
    UiScript script;
    script.Then([&] {
        auto* control = static_cast<CustomControl*>(dialog.GetDlgItem(IDC_CUSTOM));
        // The control's code stays 0, so by the dialog code alone Escape would be logged as
        // "cancel". Enter, which the control lets pass, still reaches the default button and gives
        // the single "ok".
        control->usesUpEscape = true;
        control->SetFocus();
        input::PressKey(VK_ESCAPE);
        input::PressKey(VK_RETURN);
    });
    script.Then([&] { dialog.EndDialog(IDABORT); });
    dialog.DoModal();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"ok"}));
}

TEST_F(KeyboardTest, APressGoesThroughAControlThatLetsItThrough)
{
    winlite::RegisterDialogTemplates(kCustomTemplates);
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "solid");
        RecordingDialog dialog(IDD_CUSTOM);
        UiScript script;
        script.Then([&] {
            static_cast<CustomControl*>(dialog.GetDlgItem(IDC_CUSTOM))->transparent = transparent;
            // Both rounds click the same spot. A solid control takes the press and reports 1301; a
            // transparent one fails its hit test, the search goes on to the button below, and that
            // reports 1302.
            input::Click(dialog.GetDlgItem(IDC_CUSTOM));
        });
        script.Then([&] { dialog.EndDialog(IDABORT); });
        dialog.DoModal();
        // The push button lies under the custom control, which comes first in the template.
        EXPECT_EQ(dialog.log, (std::vector<std::string>{transparent ? "command 1302" : "command 1301"}));
    }
}

}  // namespace
