#pragma once
// The SDL2 display: one real window per top-level window, drawn into its window surface.

#include "ui/backend/DisplayBackend.h"

#include <memory>

namespace winlite {

// Starts SDL's video (SDL_VIDEODRIVER=offscreen runs without a display); nullptr and a
// message on stderr when it cannot start.
std::unique_ptr<DisplayBackend> CreateSdlBackend();

// The key code of the layer for an SDL key code, or 0.
UINT VirtualKeyFromSdl(int sdlKeycode);

}  // namespace winlite
