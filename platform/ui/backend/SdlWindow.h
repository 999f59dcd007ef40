#pragma once
// A top-level window of the layer as a real SDL window, drawn into its window surface and, on
// a dense screen, shown enlarged by a whole factor.

#include "ui/backend/DisplayBackend.h"

#include <memory>

struct SDL_Window;

namespace winlite {

// The size of the frames that the window manager puts around windows, once one was seen. The
// layer places a window by its client area; the window manager places a new window by its
// frame, so a window is moved by this much before it is first shown.
struct FrameExtents {
    int left = 0;
    int top = 0;
};

// Takes over `window`. A popup (the open list of a drop-down list) has no frame and never
// takes the keyboard. `extents` is shared by all the display's windows and outlives them.
std::unique_ptr<BackendWindow> MakeSdlWindow(SDL_Window* window, bool popup, int width, int height, int scale,
                                             FrameExtents& extents);

}  // namespace winlite
