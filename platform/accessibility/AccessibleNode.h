#pragma once
// What the accessible objects of this library share inside it: the node each object holds
// beside ATK's own fields, how an object finds the window it stands for, and the functions that
// fill in each ATK interface (one file per interface family).

#include "accessibility/AccessibleObject.h"
#include "ui/windows/ControlDescription.h"
#include "ui/windows/Wnd.h"

#include <atk/atk.h>

#include <string>

namespace winlite::accessibility::detail {

// What an object holds besides ATK's own fields. Plain data, made in init and freed in
// finalize: GObject owns the instance.
struct Node {
    CWnd* window = nullptr;
    HWND handle = nullptr;  // stale once the window is gone, even if another takes its place
    int part = kWholeWindow;
    std::string lastText;
    std::string keybinding;  // ATK hands it out without a reference
};

struct WinliteAccessible {
    AtkObject parent;
    Node* node;
};

struct WinliteAccessibleClass {
    AtkObjectClass parentClass;
};

inline Node& NodeOf(AtkObject* object) { return *reinterpret_cast<WinliteAccessible*>(object)->node; }

// Whether the window the node stood for is gone (a stale handle, even if another window took
// its place); the description of what the object stands for (empty once it is gone); the
// text its Text interface shows.
bool IsWindowGone(const Node& node);
ControlDescription DescriptionOf(AtkObject* object);
std::string Utf8(const CString& ansi);
std::string TextOf(AtkObject* object);

void InitComponent(AtkComponentIface* iface);
void InitAction(AtkActionIface* iface);
void InitText(AtkTextIface* iface);
void InitEditableText(AtkEditableTextIface* iface);
void InitSelection(AtkSelectionIface* iface);

}  // namespace winlite::accessibility::detail
