#pragma once
// Which of SDL's video drivers runs the display.

#include <SDL.h>

#include <cstring>

namespace winlite {

inline bool IsSdlVideoDriver(const char* name)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, name) == 0;
}

}  // namespace winlite
