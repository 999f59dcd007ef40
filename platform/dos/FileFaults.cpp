/*
 * Holds one process-wide hook that can make file operations fail; without a hook the answer is 0,
 * no fault.
 */
#include "dos/FileFaults.h"

namespace winlite::dos {
namespace {

FileFaultHook& Hook()
{
    static FileFaultHook hook;
    return hook;
}

}  // namespace

void SetFileFaultHookForTesting(FileFaultHook hook) { Hook() = std::move(hook); }

int InjectedFileFault(FileOperation operation, const std::string& hostPath)
{
    const auto& hook = Hook();
    return hook ? hook(operation, hostPath) : 0;
}

}  // namespace winlite::dos
