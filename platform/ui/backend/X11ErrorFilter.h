#pragma once

namespace winlite {

// On an X display, SDL wakes its event wait by sending an event to one of the program's windows
// over a second connection; when that window has just been destroyed (a dialog closed by the
// key whose event caused the wake-up), the server answers BadWindow, and Xlib's default
// handler ends the program. The filter drops exactly that error and hands every other to the
// handler that was installed before. Call it once the video subsystem runs; it does nothing on
// other displays.
void InstallX11ErrorFilter();

}  // namespace winlite
