/*
 * Picks the enlargement factor: a valid override wins, then the X display's density under the x11
 * driver, then SDL's, with 1 when no density is known.
 */
#include "ui/backend/DisplayScale.h"

#include "ui/backend/SdlDriver.h"
#include "ui/backend/X11Display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace winlite {

int ScaleForDensity(double dotsPerInch)
{
    // Negated so that NaN also gives 1.
    if (!(dotsPerInch > 0))
        return 1;
    // 144 gives floor(1.5 + 0.5) = 2; 120 gives floor(1.25 + 0.5) = 1.
    return std::clamp(static_cast<int>(std::floor(dotsPerInch / 96.0 + 0.5)), 1, kLargestScale);
}

int DisplayScale()
{
    if (const char* text = std::getenv("WINLITE_SCALE"); text && *text) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (*end == '\0' && value >= 1 && value <= kLargestScale)
            return static_cast<int>(value);
    }
    if (IsSdlVideoDriver("x11"))
        return ScaleForDensity(x11::DotsPerInch());
    float dpi = 0;
    return SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 ? ScaleForDensity(dpi) : 1;
}

}  // namespace winlite
