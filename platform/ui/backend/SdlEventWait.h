#pragma once
// The display's one sleep: until SDL has an event, one of the files is ready or the time-out
// passes. On X it sleeps on the display's connection together with the files.

#include <poll.h>

#include <span>

namespace winlite {

class SdlEventWait {
public:
    SdlEventWait();

    // The X connection of the display, known once its first window exists.
    void WatchDisplay(int fd)
    {
        if (m_displayFd < 0)
            m_displayFd = fd;
    }
    bool WatchesDisplay() const { return m_displayFd >= 0; }

    // `timeoutMs` below 0 waits for as long as that takes; the files' revents tell which
    // became ready.
    void Wait(int timeoutMs, std::span<pollfd> files) const;

private:
    int m_displayFd = -1;
    // X (before its first window) and the screen-less drivers bring no input of their own.
    bool m_hasUnwatchableInput;
};

}  // namespace winlite
