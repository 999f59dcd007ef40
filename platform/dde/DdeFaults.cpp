/*
 * Keeps one process-wide hook that can make chosen library calls fail; without it none does.
 */
#include "dde/DdeFaults.h"

namespace winlite::dde {
namespace {

DdeFaultHook& Hook()
{
    static DdeFaultHook hook;
    return hook;
}

}  // namespace

void SetDdeFaultHookForTesting(DdeFaultHook hook) { Hook() = std::move(hook); }

bool InjectedDdeFault(DdeCall call) { return Hook() && Hook()(call); }

}  // namespace winlite::dde
