#pragma once
// The SDL2 display: one real window per top-level window, drawn into its window surface.
// Windows are told to the window manager as their frames say (modal windows belong to their
// owner), moves by the window manager or the user reach the layer, typed characters come from
// SDL's text input, and on a dense screen every window is shown enlarged by a whole factor
// (WINLITE_SCALE, else the display's dots per inch), the layer's pixels kept as they are.

#include "ui/backend/DisplayBackend.h"
#include "ui/backend/DisplayScale.h"
#include "ui/backend/SdlKeyTable.h"

#include <memory>

namespace winlite {

// Starts SDL's video (SDL_VIDEODRIVER=offscreen runs without a display); nullptr and a
// message on stderr when it cannot start, or when no display is there to open. When the
// display's connection breaks later, the program ends at once with status 1, after
// `onDisplayLost` (when given), which may neither draw nor show anything.
std::unique_ptr<DisplayBackend> CreateSdlBackend(void (*onDisplayLost)() = nullptr);

}  // namespace winlite
