#pragma once
// A test seam for failures of the library that a test cannot provoke otherwise.

#include <functional>

namespace winlite::dde {

enum class DdeCall { MakeProcInstance, Initialize, Uninitialize, CreateStringHandle, Connect };

// The hook sees each of these calls before it runs and answers true to make it fail. An
// empty hook removes it.
using DdeFaultHook = std::function<bool(DdeCall call)>;
void SetDdeFaultHookForTesting(DdeFaultHook hook);

// For the library's calls: whether the hook makes this call fail.
bool InjectedDdeFault(DdeCall call);

}  // namespace winlite::dde
