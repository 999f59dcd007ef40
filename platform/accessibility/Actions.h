#pragma once
// What a screen reader asks a control to do. Each request is posted to the control as a
// message and the call returns: a click may open a dialog, whose modal loop must not run
// inside the bridge's call (the bridge cannot be served again from within itself).

#include "ui/windows/ControlDescription.h"

#include <string>

class CWnd;

namespace winlite::accessibility {

// Clicks a button, opens or closes a drop-down list. False when the control has no action.
bool QueueAction(CWnd& control, ControlAction action);
// Selects [start, end) of an edit's text (start == end puts the caret there).
bool QueueSelection(CWnd& edit, int start, int end);
// Chooses a list's item.
bool QueueChoice(CWnd& list, int index);
// Replaces an edit's text (UTF-8); a text the character set cannot hold is refused.
bool SetText(CWnd& edit, const std::string& utf8);

}  // namespace winlite::accessibility
