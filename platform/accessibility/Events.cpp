/*
 * Translates window events into ATK signals and state changes. OnWindowEvent sorts them by kind
 * and hands the longer cases to the helpers above it. Existing is asked where an object nobody has
 * made needs no news; ObjectFor makes one where a reader should hear of it anyway, such as a
 * window shown or activated or a control gaining the focus. Text changes are worked out against
 * LastText, which is kept for each object and has to be brought up to date with every change told.
 */
#include "accessibility/Events.h"

#include "accessibility/Description.h"
#include "ui/windows/Desktop.h"

#include <algorithm>

namespace winlite::accessibility {
namespace {

bool IsTopLevel(const CWnd& window) { return (window.GetStyle() & WS_CHILD) == 0; }

// A window the application lists: not the open list of a drop-down list.
bool IsListed(const CWnd& window) { return IsTopLevel(window) && !window.State().popup; }

// The object that holds the focus when `control` has it: a list's chosen item, else the
// control itself.
AtkObject* FocusObject(AccessibleTree& tree, CWnd& control)
{
    const ControlDescription description = control.Describe();
    // A list with nothing chosen has a negative index and falls through to the list itself.
    if (description.role == ControlRole::ListBox && description.selected >= 0)
        return tree.ObjectFor(&control, description.selected);
    return tree.ObjectFor(&control);
}

void AnnounceFocus(AccessibleTree& tree, CWnd& topLevel)
{
    // A window can remember a focused control while another window is active; that focus stays
    // untold here until its window is the active one.
    CWnd* focus = topLevel.State().focus;
    if (focus && Desktop::Instance().ActiveWindow() == &topLevel)
        atk_object_notify_state_change(FocusObject(tree, *focus), ATK_STATE_FOCUSED, TRUE);
}

void NameChanged(AtkObject* object) { g_object_notify(G_OBJECT(object), "accessible-name"); }

// The text changed: the part that differs from the text before is told as removed, then
// the new part as inserted.
void TextChanged(AtkObject* object)
{
    // This is a reference to the stored text, so assigning to it further down is what prepares the
    // next comparison.
    std::string& before = LastText(object);
    gchar* now = atk_text_get_text(ATK_TEXT(object), 0, -1);
    const std::string after = now ? now : "";
    g_free(now);
    if (after == before)
        return;
    // Lengths and offsets are in characters, as ATK counts them, not in UTF-8 bytes.
    const glong beforeLength = g_utf8_strlen(before.c_str(), -1);
    const glong afterLength = g_utf8_strlen(after.c_str(), -1);
    glong prefix = 0;
    const char* b = before.c_str();
    const char* a = after.c_str();
    // Only the common beginning is kept, not a common end. From "cat" to "cart" the prefix is 2,
    // so "t" is told as removed at 2 and then "rt" as inserted at 2. Text added at the end gives
    // an insertion alone, and text cut from the end a removal alone.
    while (prefix < beforeLength && prefix < afterLength && g_utf8_get_char(b) == g_utf8_get_char(a)) {
        b = g_utf8_next_char(b);
        a = g_utf8_next_char(a);
        ++prefix;
    }
    const auto piece = [](const std::string& text, glong start, glong end) {
        gchar* slice = g_utf8_substring(text.c_str(), start, end);
        std::string result = slice;
        g_free(slice);
        return result;
    };
    if (beforeLength > prefix) {
        const std::string removed = piece(before, prefix, beforeLength);
        g_signal_emit_by_name(object, "text-remove", static_cast<gint>(prefix), static_cast<gint>(beforeLength - prefix),
                              removed.c_str());
    }
    // The stored text may be overwritten only now, after the removed piece has been copied out of
    // it. It is also up to date before the insertion is signalled.
    before = after;
    if (afterLength > prefix) {
        const std::string inserted = piece(after, prefix, afterLength);
        g_signal_emit_by_name(object, "text-insert", static_cast<gint>(prefix), static_cast<gint>(afterLength - prefix),
                              inserted.c_str());
    }
}

void SelectionChanged(AccessibleTree& tree, CWnd& window, AtkObject* object)
{
    const ControlDescription description = window.Describe();
    switch (description.role) {
    case ControlRole::Entry:
        g_signal_emit_by_name(object, "text-selection-changed");
        return;
    case ControlRole::ComboBox:
        // The choice belongs to the list part of the drop-down list, so the selection signal goes
        // out on that object, while the name change goes out on the drop-down list itself.
        g_signal_emit_by_name(tree.ObjectFor(&window, kDropDownItems), "selection-changed");
        NameChanged(object);
        return;
    case ControlRole::ListBox:
        g_signal_emit_by_name(object, "selection-changed");
        // In a list the chosen item stands for the focus, so moving the choice in a focused list
        // also moves the focus a reader follows.
        if (window.HasFocus() && description.selected >= 0)
            atk_object_notify_state_change(FocusObject(tree, window), ATK_STATE_FOCUSED, TRUE);
        return;
    default:
        return;
    }
}

// The open list of a drop-down list moved its highlight: the drop-down list keeps the
// keyboard, so the highlighted item of its list is told as focused.
void HighlightMoved(AccessibleTree& tree, CWnd& openList)
{
    // The open list is a window of its own; its drop-down list is found as the control that has
    // the focus in the open list's parent.
    CWnd* dialog = openList.GetParent();
    CWnd* dropDown = dialog ? dialog->State().focus : nullptr;
    const int highlighted = openList.Describe().selected;
    if (!dropDown || dropDown->Describe().role != ControlRole::ComboBox || highlighted < 0)
        return;
    // The index comes from the open list, but the object is made for the drop-down list, so it
    // must also fit that control's own items.
    if (highlighted >= static_cast<int>(dropDown->Describe().items.size()))
        return;
    atk_object_notify_state_change(tree.ObjectFor(dropDown, highlighted), ATK_STATE_FOCUSED, TRUE);
}

}  // namespace

void OnWindowEvent(AccessibleTree& tree, CWnd& window, WindowEvent event)
{
    // An open drop-down list is dealt with entirely here. It never reaches the switch, so it is
    // not added to the application's windows and gets no signals of its own.
    if (IsTopLevel(window) && !IsListed(window)) {
        if (event == WindowEvent::SelectionChanged)
            HighlightMoved(tree, window);
        return;
    }
    switch (event) {
    case WindowEvent::Shown:
        if (IsTopLevel(window)) {
            // The window joins the list before "create" is emitted, so a handler that looks at the
            // application's windows already finds it there.
            tree.AddWindow(&window);
            g_signal_emit_by_name(tree.ObjectFor(&window), "create");
        } else if (AtkObject* object = tree.Existing(&window)) {
            // A control nobody has read yet is found when its window is read.
            atk_object_notify_state_change(object, ATK_STATE_SHOWING, TRUE);
            atk_object_notify_state_change(object, ATK_STATE_VISIBLE, TRUE);
        }
        return;
    case WindowEvent::Hidden:
        if (IsTopLevel(window)) {
            tree.RemoveWindow(&window);
        } else if (AtkObject* object = tree.Existing(&window)) {
            atk_object_notify_state_change(object, ATK_STATE_SHOWING, FALSE);
            atk_object_notify_state_change(object, ATK_STATE_VISIBLE, FALSE);
        }
        return;
    case WindowEvent::Destroyed:
        if (IsTopLevel(window)) {
            // "destroy" has to go out before Forget, which makes the object defunct and drops it.
            // Forget itself runs for child controls as well.
            if (AtkObject* object = tree.Existing(&window))
                g_signal_emit_by_name(object, "destroy");
        }
        tree.Forget(&window);
        return;
    case WindowEvent::Activated: {
        AtkObject* object = tree.ObjectFor(&window);
        g_signal_emit_by_name(object, "activate");
        atk_object_notify_state_change(object, ATK_STATE_ACTIVE, TRUE);
        // The focus follows the activation, so a reader hears of the window first and then of the
        // control in it.
        AnnounceFocus(tree, window);
        return;
    }
    case WindowEvent::Deactivated:
        if (AtkObject* object = tree.Existing(&window)) {
            atk_object_notify_state_change(object, ATK_STATE_ACTIVE, FALSE);
            g_signal_emit_by_name(object, "deactivate");
        }
        return;
    case WindowEvent::FocusGained:
        // A control that gains the focus in an inactive window is passed over; the window's
        // Activated event tells it later through AnnounceFocus.
        if (!IsTopLevel(window) && Desktop::Instance().ActiveWindow() == window.GetTopLevelParent())
            atk_object_notify_state_change(FocusObject(tree, window), ATK_STATE_FOCUSED, TRUE);
        return;
    case WindowEvent::FocusLost:
        if (!IsTopLevel(window))
            if (AtkObject* object = tree.Existing(&window))
                atk_object_notify_state_change(object, ATK_STATE_FOCUSED, FALSE);
        return;
    case WindowEvent::TextChanged: {
        AtkObject* object = tree.Existing(&window);
        if (!object) {
            // A text nobody read yet is told whole, if it is on the screen (the progress
            // text of a dialog that opened a moment ago).
            if (!window.IsWindowVisible() || !window.GetTopLevelParent()->IsWindowVisible())
                return;
            object = tree.ObjectFor(&window);
            // Emptying the stored text makes TextChanged see everything as new, whatever was
            // stored when the object was made: "Copying" becomes one insertion of 7 characters at
            // 0.
            LastText(object).clear();
        }
        const ControlRole role = window.Describe().role;
        if (ATK_IS_TEXT(object))
            TextChanged(object);
        // The text of an entry or a document is its content; for other roles a new text is also
        // told as a new name.
        if (role != ControlRole::Entry && role != ControlRole::Document)
            NameChanged(object);
        // Controls named by this label get a new name along with it. LabelTargets is empty for
        // anything but a child label with a mnemonic, so other windows skip the loop.
        for (CWnd* target : LabelTargets(window))
            if (AtkObject* labelled = tree.Existing(target))
                NameChanged(labelled);
        return;
    }
    case WindowEvent::CaretMoved:
        if (AtkObject* object = tree.Existing(&window); object && ATK_IS_TEXT(object))
            g_signal_emit_by_name(object, "text-caret-moved", atk_text_get_caret_offset(ATK_TEXT(object)));
        return;
    case WindowEvent::SelectionChanged:
        if (AtkObject* object = tree.Existing(&window))
            SelectionChanged(tree, window, object);
        return;
    case WindowEvent::ItemsChanged:
        tree.TrimItems(&window, static_cast<int>(window.Describe().items.size()));
        return;
    case WindowEvent::StateChanged:
        if (AtkObject* object = tree.Existing(&window)) {
            const ControlDescription description = window.Describe();
            // One flag of the window drives both ENABLED and SENSITIVE, so the two are told
            // together and always agree.
            const bool enabled = window.State().enabled;
            atk_object_notify_state_change(object, ATK_STATE_ENABLED, enabled);
            atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, enabled);
            if (description.expandable)
                atk_object_notify_state_change(object, ATK_STATE_EXPANDED, description.expanded);
        }
        return;
    }
}

void AnnounceActiveWindow(AccessibleTree& tree)
{
    CWnd* active = Desktop::Instance().ActiveWindow();
    // With no active window, or with an open drop-down list as the active one, nothing is told.
    if (!active || !IsListed(*active))
        return;
    AtkObject* object = tree.ObjectFor(active);
    g_signal_emit_by_name(object, "activate");
    atk_object_notify_state_change(object, ATK_STATE_ACTIVE, TRUE);
    AnnounceFocus(tree, *active);
}

}  // namespace winlite::accessibility
