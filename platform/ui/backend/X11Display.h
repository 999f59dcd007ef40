#pragma once
// The X connection behind an SDL window, so the layer can sleep on it with other files.

struct SDL_Window;

namespace winlite {

// The file descriptor of the window's X display connection, or -1 when the window is not
// shown by X.
int X11ConnectionFd(SDL_Window* window);

}  // namespace winlite
