/*
 * Checks through Describe what kind of control it faces, then posts the matching window message
 * and returns before the control has acted, so a true result says only that the message was
 * posted. SetText is the exception: it converts and checks first, then changes the text within the
 * call.
 */
#include "accessibility/Actions.h"

#include "base/Ansi.h"
#include "ui/controls/ListBox.h"
#include "ui/windows/Wnd.h"

namespace winlite::accessibility {

bool QueueAction(CWnd& control, ControlAction action)
{
    switch (action) {
    case ControlAction::Click:
        return control.PostMessage(BM_CLICK) != FALSE;
    case ControlAction::Press:
        // The direction is settled when the request is posted: a list that is open now gets FALSE
        // and closes, a closed one gets TRUE and opens.
        return control.PostMessage(CB_SHOWDROPDOWN, control.Describe().expanded ? FALSE : TRUE) != FALSE;
    case ControlAction::None:
        break;
    }
    return false;
}

bool QueueSelection(CWnd& edit, int start, int end)
{
    if (edit.Describe().role != ControlRole::Entry)
        return false;
    return edit.PostMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end)) != FALSE;
}

bool QueueChoice(CWnd& list, int index)
{
    switch (list.Describe().role) {
    case ControlRole::ComboBox:
        return list.PostMessage(CB_SETCURSEL, static_cast<WPARAM>(index)) != FALSE;
    case ControlRole::ListBox:
        return list.PostMessage(LB_SETCURSEL, static_cast<WPARAM>(index)) != FALSE;
    default:
        return false;
    }
}

bool SetText(CWnd& edit, const std::string& utf8)
{
    const ControlDescription description = edit.Describe();
    const std::optional<std::string> ansi = Utf8ToAnsi(utf8);
    // All three conditions are tested before the edit is touched, so a refused text leaves the old
    // one in place.
    if (description.role != ControlRole::Entry || !description.editable || !ansi)
        return false;
    // Not a modal step: the edit takes its new text as SetWindowText gives it.
    edit.SetWindowText(ansi->c_str());
    return true;
}

}  // namespace winlite::accessibility
