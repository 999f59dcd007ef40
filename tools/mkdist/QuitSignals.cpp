#include "QuitSignals.h"

#include "Distribution.h"

#include <string.h>

namespace mkdist {
namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

QuitSignalsHeld::QuitSignalsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kQuitSignals)
        sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &m_previous);
}

// What is still waiting when the hold ends is delivered then: a request that came after the
// last block still ends the program, by its signal, once the distribution is whole.
QuitSignalsHeld::~QuitSignalsHeld() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }

void ThrowIfQuitRequested()
{
    sigset_t waiting;
    if (sigpending(&waiting) != 0)
        return;
    for (int signal : kQuitSignals) {
        if (sigismember(&waiting, signal) == 1)
            throw DistributionError(std::string("stopped by ") + sigabbrev_np(signal) + "; the distribution folder is as it was");
    }
}

}  // namespace mkdist
