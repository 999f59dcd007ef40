#pragma once
// Screen readers' view of the program: every window and control published on the
// accessibility bus through ATK and its bridge. Linking winlite_accessibility installs it with
// the layer; it starts with the program unless NO_AT_BRIDGE=1 or no session bus is reachable,
// in which case the program runs exactly as without it.

namespace winlite::accessibility {

// Whether the bridge runs now (it started, and found a bus).
bool IsRunning();

}  // namespace winlite::accessibility
