#pragma once
// What the layer asks of an X display beyond what SDL does: its connection, so the layer can
// sleep on it with other files; what the window manager is told of a window; and the screen's
// density. On another display the window calls do nothing.

struct SDL_Window;

namespace winlite {

// The file descriptor of the window's X display connection, or -1 when the window is not
// shown by X.
int X11ConnectionFd(SDL_Window* window);

}  // namespace winlite

namespace winlite::x11 {

// The dots per inch that the desktop asks for (the Xft.dpi resource), else those of the
// screen's size; 0 when no X display can be opened.
double DotsPerInch();

// A dialog that belongs to another window gets the dialog type and the modal state; any other
// window the normal type. Counts only when set before the window is first mapped.
void SetWindowType(SDL_Window* window, bool modalDialog);

// Where the window's client area stands on the screen now, as the server has it (events of a
// move may tell of a place that a later move has already left); false on another display.
bool ClientOrigin(SDL_Window* window, int& x, int& y);

// The left and top edges of the frame that the window manager put around a mapped window;
// false when it says none.
bool FrameExtents(SDL_Window* window, int& left, int& top);

// The buttons and actions of the frame, as Motif hints, which most window managers follow. The
// frame is never resized: the layer's windows have a fixed size.
struct FrameActions {
    bool minimize = false;
    bool maximize = false;
    bool close = true;
};
void SetFrameActions(SDL_Window* window, const FrameActions& actions);

}  // namespace winlite::x11
