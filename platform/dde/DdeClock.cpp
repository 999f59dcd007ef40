/*
 * Keeps one process-wide clock pointer and falls back to a function-local steady clock whenever
 * that pointer is null.
 */
#include "dde/DdeClock.h"

namespace winlite::dde {
namespace {

DdeClock*& InstalledClock()
{
    static DdeClock* clock = nullptr;
    return clock;
}

}  // namespace

void InstallDdeClock(DdeClock* clock) { InstalledClock() = clock; }

DdeClock& CurrentDdeClock()
{
    static DdeClock steady;
    DdeClock* clock = InstalledClock();
    return clock ? *clock : steady;
}

}  // namespace winlite::dde
