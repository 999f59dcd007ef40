#pragma once
// What happens to the windows, told to screen readers: the layer's window events become the
// signals and state changes of the accessible objects that the bridge sends on.

#include "accessibility/AccessibleTree.h"
#include "ui/windows/WindowEvents.h"

namespace winlite::accessibility {

void OnWindowEvent(AccessibleTree& tree, CWnd& window, WindowEvent event);
// The active window's activation and its focus, told again: events from before the bridge
// was ready went unheard, and a reader would stay silent on the first dialog.
void AnnounceActiveWindow(AccessibleTree& tree);

}  // namespace winlite::accessibility
