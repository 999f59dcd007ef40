#include "ui/backend/SdlEventWait.h"

#include "ui/backend/SdlDriver.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace winlite {

SdlEventWait::SdlEventWait()
    : m_hasUnwatchableInput(!IsSdlVideoDriver("x11") && !IsSdlVideoDriver("offscreen") && !IsSdlVideoDriver("dummy"))
{
}

void SdlEventWait::Wait(int timeout, std::span<pollfd> files) const
{
    // Events that SDL has already read would not wake a sleep on the display's file.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || timeout == 0)
        return;
    if (m_displayFd >= 0 || !m_hasUnwatchableInput) {
        // The X connection (once a window exists) and the files, in one sleep. Without a
        // screen (offscreen, dummy) input only comes from the program's own calls.
        std::vector<pollfd> all(files.begin(), files.end());
        if (m_displayFd >= 0)
            all.push_back(pollfd{m_displayFd, POLLIN, 0});
        if (::poll(all.data(), all.size(), timeout) > 0) {
            for (std::size_t i = 0; i < files.size(); ++i)
                files[i].revents = all[i].revents;
        }
        return;
    }
    // A display whose connection cannot be watched: SDL sleeps, and files are looked at
    // between its sleeps.
    constexpr int kFileCheckMs = 10;
    if (files.empty()) {
        if (timeout < 0)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, timeout);
        return;
    }
    SDL_WaitEventTimeout(nullptr, timeout < 0 ? kFileCheckMs : std::min(timeout, kFileCheckMs));
    ::poll(files.data(), files.size(), 0);
}

}  // namespace winlite
