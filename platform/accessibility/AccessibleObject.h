#pragma once
// The accessible objects that the ATK bridge publishes: one GObject type per combination of
// ATK interfaces (the bridge reports an object's interfaces by type checks), each instance
// standing for a window, a control or a part of one (the list of a drop-down list, an item).
// What they answer is read live from the window's description of itself.

#include <atk/atk.h>

#include <string>

class CWnd;

namespace winlite::accessibility {

// The part of a window an object stands for.
inline constexpr int kWholeWindow = -1;
inline constexpr int kDropDownItems = -2;  // the list child of a drop-down list
// 0 and above: the item of that index in a list.

// Creates the object for `window` (or a part of it) below `parent`; the caller owns the
// reference it answers.
AtkObject* NewAccessible(CWnd* window, int part, AtkObject* parent);
// Whether the object is one of ours, and what it stands for; nullptr once the window is gone.
bool IsOurs(AtkObject* object);
CWnd* WindowOf(AtkObject* object);
int PartOf(AtkObject* object);
// The window went away: the object answers nothing more and says it is defunct.
void MarkDefunct(AtkObject* object);

// The text that the object's last text change left, for telling what changed next time.
std::string& LastText(AtkObject* object);

// The application, the root of the tree: its children are the program's windows on the
// screen.
AtkObject* NewApplication();

}  // namespace winlite::accessibility
