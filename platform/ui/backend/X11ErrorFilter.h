#pragma once

namespace winlite {

// On an X display, SDL wakes its event wait by sending an event to one of the program's windows
// over a second connection; when that window has just been destroyed (a dialog closed by the
// key whose event caused the wake-up), the server answers BadWindow, and Xlib's default
// handler ends the program, at once or when SDL closes that connection at exit. The filter
// drops exactly that error and hands every other to Xlib's default handler. Call it before the
// video subsystem starts: SDL chains its own handler to the one it finds and puts that one back
// before it closes its connections. A connection that breaks (the X server went away) ends the
// program at once with status 1, saying so, as a display that cannot be opened does, after
// `onLostConnection` (when given) has kept what must be kept without the display. It changes
// nothing where no X display is used.
void InstallX11ErrorFilter(void (*onLostConnection)() = nullptr);

}  // namespace winlite
