// The yardstick for a program's first frame: a bare SDL window of the demo dialog's size
// with a software surface, filled grey and shown once. It writes one byte to stdout as
// soon as the frame is out, then ends.

#include <SDL.h>

#include <unistd.h>

int main()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 562, 342, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr)
        return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
    SDL_UpdateWindowSurface(window);
    const char done = '\n';
    bool written = write(STDOUT_FILENO, &done, 1) == 1;
    SDL_DestroyWindow(window);
    SDL_Quit();
    return written ? 0 : 1;
}
