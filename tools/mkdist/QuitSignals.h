#pragma once
// A request to end mkdist (SIGINT, SIGTERM or SIGHUP) is held while a distribution is made and
// answered at the next block that is read: the run then fails as any failing run does, with
// the distribution folder left as it was and the staging folder removed.

#include <signal.h>

namespace mkdist {

class QuitSignalsHeld {
public:
    QuitSignalsHeld();
    ~QuitSignalsHeld();
    QuitSignalsHeld(const QuitSignalsHeld&) = delete;
    QuitSignalsHeld& operator=(const QuitSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

// Throws DistributionError when a quit request is waiting.
void ThrowIfQuitRequested();

}  // namespace mkdist
