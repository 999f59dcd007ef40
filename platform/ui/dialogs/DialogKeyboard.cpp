// The dialog manager: how the keyboard moves through a dialog and presses its buttons.

#include "ui/dialogs/Dialog.h"

#include "paint/Text.h"

#include <algorithm>
#include <cctype>

namespace {

// Looks only at the control's own flags, not at its parents.
bool IsUsable(const CWnd* control)
{
    return control->State().visible && control->State().enabled;
}

bool IsTabStop(const CWnd* control)
{
    return IsUsable(control) && (control->State().style & WS_TABSTOP);
}

// Passing the key lets a control answer for that one message; without it the answer describes the
// control's kind.
UINT CodeOf(const CWnd* control, const MSG* key = nullptr)
{
    return control->GetDlgCode(key);
}

bool IsButton(const CWnd* control)
{
    return (CodeOf(control) & DLGC_BUTTON) != 0;
}

bool IsPushButton(const CWnd* control)
{
    return (CodeOf(control) & DLGC_PUSHBUTTON) != 0;
}

bool IsLabel(const CWnd* control)
{
    return (CodeOf(control) & DLGC_STATIC) != 0;
}

char UpperLetter(UINT virtualKey)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(virtualKey)));
}

}  // namespace

// Walks the children in order, wrapping at the ends, and answers the first usable tab stop after
// `from`. The walk takes as many steps as there are children and so ends on `from` itself: a lone
// tab stop is its own successor. Answers nullptr when no child qualifies.
CWnd* CDialog::NextTabStop(CWnd* from, bool forward) const
{
    const auto& children = State().children;
    const int count = static_cast<int>(children.size());
    if (count == 0)
        return nullptr;
    const auto at = std::find(children.begin(), children.end(), from);
    // When `from` is null or not a child, the start lies just outside the list, so the first step
    // lands on an end. With three children, forward gives (-1 + 1 + 3) % 3 = 0 and backward gives
    // (3 - 1 + 3) % 3 = 2.
    int index = at == children.end() ? (forward ? -1 : count) : static_cast<int>(at - children.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : -1) + count) % count;
        if (IsTabStop(children[static_cast<std::size_t>(index)]))
            return children[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

void CDialog::NextDlgCtrl()
{
    if (CWnd* next = NextTabStop(State().focus, true))
        GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl()
{
    if (CWnd* previous = NextTabStop(State().focus, false))
        GotoDlgCtrl(previous);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control)
        return;
    control->SetFocus();
    // Only controls that report DLGC_HASSETSEL get the message; 0 to -1 selects the whole text.
    if (CodeOf(control) & DLGC_HASSETSEL)
        control->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::SetDefID(UINT id)
{
    m_defaultId = id;
    UpdateDefaultLook();
}

// A focused push button takes precedence, but m_defaultId stays as it was, so the border returns
// to the default button once the focus moves to another kind of control.
CWnd* CDialog::DefaultLookButton() const
{
    CWnd* focus = State().focus;
    if (focus && IsPushButton(focus))
        return focus;
    return m_defaultId ? GetDlgItem(static_cast<int>(m_defaultId)) : nullptr;
}

void CDialog::OnFocusMoved(CWnd*)
{
    UpdateDefaultLook();
}

void CDialog::UpdateDefaultLook()
{
    CWnd* wearer = DefaultLookButton();
    for (CWnd* child : State().children) {
        // Other kinds of button are skipped, because BM_SETSTYLE would replace their kind with a
        // push button's.
        if (IsPushButton(child))
            child->SendMessage(BM_SETSTYLE, child == wearer ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    return HandleDialogKey(*pMsg) ? TRUE : FALSE;
}

void CDialog::ClickButton(CWnd* button)
{
    if (button && IsUsable(button))
        button->SendMessage(BM_CLICK);
}

// Enter presses the focused push button first, then the default button. Without a default id it
// sends IDOK with no control, so a dialog lacking an OK button can still handle Enter.
void CDialog::PressEnter()
{
    CWnd* focus = State().focus;
    if (focus && IsPushButton(focus) && IsUsable(focus)) {
        ClickButton(focus);
        return;
    }
    if (m_defaultId == 0) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
    }
    CWnd* defaultButton = GetDlgItem(static_cast<int>(m_defaultId));
    // A disabled default button swallows Enter; no IDOK is sent in its place.
    if (defaultButton && !defaultButton->IsWindowEnabled())
        return;
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_defaultId), BN_CLICKED),
                reinterpret_cast<LPARAM>(defaultButton));
}

// Starts after the focused control and comes back to it last, so controls that share a letter take
// turns as the focus moves. `letter` must be upper case, since the control's mnemonic is raised
// before the comparison. A label passes the focus to the next tab stop, which is how an edit gets
// a mnemonic.
bool CDialog::ClickMnemonic(char letter)
{
    const auto& children = State().children;
    const int count = static_cast<int>(children.size());
    const auto at = std::find(children.begin(), children.end(), State().focus);
    int index = at == children.end() ? -1 : static_cast<int>(at - children.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        CWnd* control = children[static_cast<std::size_t>(index)];
        if (!IsUsable(control) || (!IsButton(control) && !IsLabel(control)))
            continue;
        const char mnemonic = winlite::paint::MnemonicLetter(control->State().text.View());
        if (mnemonic == 0 || std::toupper(static_cast<unsigned char>(mnemonic)) != letter)
            continue;
        if (IsButton(control))
            ClickButton(control);
        else if (CWnd* next = NextTabStop(control, true))
            GotoDlgCtrl(next);
        // The first match ends the search, so the child list is not read again after a click
        // handler has run.
        return true;
    }
    return false;
}

// Moves among the usable buttons between two WS_GROUP marks. Given A (group), B, C, D (group) with
// the focus on C, the group is A, B, C: forward goes to (2 + 1) % 3 = 0, which is A, and backward
// goes to B.
bool CDialog::MoveInGroup(bool forward)
{
    CWnd* focus = State().focus;
    if (!focus || !IsButton(focus))
        return false;
    const auto& children = State().children;
    const auto at = std::find(children.begin(), children.end(), focus);
    if (at == children.end())
        return false;
    auto first = at;
    while (first != children.begin() && !((*first)->State().style & WS_GROUP))
        --first;
    // Starts past the focused button, whose own WS_GROUP would otherwise end the group before it
    // began.
    auto last = at + 1;
    while (last != children.end() && !((*last)->State().style & WS_GROUP))
        ++last;
    std::vector<CWnd*> group;
    for (auto it = first; it != last; ++it) {
        if (IsUsable(*it) && IsButton(*it))
            group.push_back(*it);
    }
    const auto self = std::find(group.begin(), group.end(), focus);
    // The arrow key counts as used even when there is nowhere to move.
    if (group.size() < 2 || self == group.end())
        return true;
    const std::size_t index = static_cast<std::size_t>(self - group.begin());
    // Adding the size before subtracting keeps the unsigned index from passing below zero: from
    // index 0 of 3, backward gives 2.
    const std::size_t next = forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size();
    GotoDlgCtrl(group[next]);
    return true;
}

// Answering true uses up the message; false leaves it to the focused control. The checks run from
// the control's own claims to the fixed keys and then to mnemonics, so the order decides who gets
// a key.
bool CDialog::HandleDialogKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    const UINT key = static_cast<UINT>(msg.wParam);
    // The modifier state is read from bits in lParam.
    const UINT mods = static_cast<UINT>(msg.lParam) & (winlite::kModShift | winlite::kModControl | winlite::kModAlt);
    CWnd* focus = State().focus;
    // A disabled control gets code 0, so it cannot hold keys back from the dialog.
    const UINT code = focus && focus->IsWindowEnabled() ? CodeOf(focus, &msg) : 0;
    // This comes before the switch, so a control that wants the message receives even Tab, Enter
    // and Escape.
    if (code & DLGC_WANTMESSAGE)
        return false;

    switch (key) {
    case VK_F1:
        // Only F1 alone asks for help; with Shift, Ctrl or Alt it does nothing.
        if (mods == 0)
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0), 0);
        return true;
    case VK_F4:
        if (mods & winlite::kModAlt) {
            SendMessage(WM_SYSCOMMAND, SC_CLOSE);
            return true;
        }
        return false;
    case VK_TAB:
        if ((mods & (winlite::kModAlt | winlite::kModControl)) || (code & DLGC_WANTTAB))
            return false;
        if (mods & winlite::kModShift)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return true;
    case VK_RETURN:
        PressEnter();
        return true;
    case VK_ESCAPE:
        // Sent whether or not a Cancel button exists; the command handler decides what Escape
        // means.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    case VK_LEFT:
    case VK_UP:
        return !(code & DLGC_WANTARROWS) && MoveInGroup(false);
    case VK_RIGHT:
    case VK_DOWN:
        return !(code & DLGC_WANTARROWS) && MoveInGroup(true);
    case VK_MENU:
        return true;
    default:
        break;
    }
    // Virtual key codes of letters and digits equal their upper case ASCII characters, so the key
    // can serve as the letter.
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (!letterOrDigit)
        return false;
    if (mods & winlite::kModAlt) {
        ClickMnemonic(UpperLetter(key));
        // Alt with a letter is used up even when no control has that mnemonic.
        return true;
    }
    // A bare letter acts as a mnemonic only while a button has the focus; in an edit it must
    // remain text. Without a match it is passed on.
    if (mods == 0 && focus && IsButton(focus))
        return ClickMnemonic(UpperLetter(key));
    return false;
}
