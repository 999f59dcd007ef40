#pragma once
// The system's quit requests (SIGTERM, SIGINT, SIGHUP) while the program runs. The signal
// handler only notes the request and wakes the layer's one sleep through a pipe; the pumps
// of the layer (every loop, PeekMessage, the waits of window-less code) then call
// CWinApp::OnQuitRequest, so the program ends from its own code in whatever state it is in.
// A child process starts with the default actions again, as exec restores them.

#include "base/UniqueFd.h"

#include <signal.h>

namespace winlite {

class QuitRequests {
public:
    // Installs the handlers; the ones before come back when the object goes.
    QuitRequests();
    ~QuitRequests();
    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;

    // Readable once a request came: the layer's sleep watches it.
    int WakeFd() const { return m_read.Get(); }
    // Takes the request that came, if one did (without waiting).
    bool Take();

private:
    UniqueFd m_read;
    UniqueFd m_write;
    struct sigaction m_previous[3] {};
};

}  // namespace winlite
