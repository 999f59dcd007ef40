#pragma once
// The layer's key codes for SDL's.

#include "base/Types.h"

namespace winlite {

// The key code of the layer for an SDL key code, or 0.
UINT VirtualKeyFromSdl(int sdlKeycode);

}  // namespace winlite
