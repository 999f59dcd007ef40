#pragma once
// What a window or control says of itself: what it is, what it is called, its states, the one
// action it offers, its text and, for lists, its items and choice. Automation and screen
// readers both read this one description, so the two never disagree.

#include "base/CString.h"

#include <vector>

namespace winlite {

enum class ControlRole {
    Window,      // a main window
    Dialog,
    Alert,       // a message box
    PushButton,
    Label,       // static text
    Entry,       // a single-line edit
    ListBox,
    ComboBox,    // a drop-down list
    List,        // the open list of a drop-down list
    Icon,
    Grouping,    // a group box
    Document,    // a page of text that is read, not typed (the help viewer)
    Unknown,
};

// The one thing a control does when it is used: a button is clicked, a drop-down is opened
// or closed.
enum class ControlAction { None, Click, Press };

struct ControlDescription {
    // What automation reports ("dialog", "defbutton", "edit", ...).
    const char* className = "window";
    ControlRole role = ControlRole::Unknown;
    // The window text as it stands, mnemonic marks (&) included.
    CString text;
    // What a reader calls it: for most controls the text without mnemonic marks; for a
    // drop-down list its choice; for a picture button what its face shows.
    CString name;
    // The letter of the mnemonic (Alt+letter), or 0.
    char mnemonic = 0;
    ControlAction action = ControlAction::None;

    bool focusable = false;
    bool isDefault = false;   // the default push button (Enter presses it)
    bool editable = false;    // an edit that takes typing
    bool expandable = false;  // a drop-down list
    bool expanded = false;

    // A text that is edited: the caret and the selection [selectionStart, selectionEnd).
    int caret = -1;
    int selectionStart = 0;
    int selectionEnd = 0;

    // A list: its items and the chosen one (-1 for none).
    std::vector<CString> items;
    int selected = -1;
};

// Names the description after its text, the mnemonic marks taken out, and takes the
// mnemonic's letter.
void NameByMnemonic(ControlDescription& description);

}  // namespace winlite
