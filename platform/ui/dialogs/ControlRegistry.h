#pragma once
// Control classes by name. A control's source file registers its class from a static
// initialiser, so a new control (a list box, a text viewer) joins every dialog template by
// being added to platform/ui/controls/:
//
//   namespace {
//   const bool registered = winlite::RegisterControlClass("listbox",
//       [](DWORD /*style*/) { return std::make_unique<CListBox>(); });
//   }

#include "ui/windows/Wnd.h"

#include <functional>
#include <memory>

namespace winlite {

// Makes the object of a control from its template style (a "button" may be a push button,
// a group box or an owner-drawn button).
using ControlFactory = std::function<std::unique_ptr<CWnd>(DWORD style)>;

// Class names compare without regard to case. Answers true, for use in static initialisers.
bool RegisterControlClass(const char* className, ControlFactory factory);
// The object for a template entry; nullptr for a class nobody registered.
std::unique_ptr<CWnd> CreateControl(const char* className, DWORD style);

}  // namespace winlite
