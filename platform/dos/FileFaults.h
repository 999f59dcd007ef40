#pragma once
// A test seam for file errors that a test cannot provoke otherwise (a failing close, say).

#include <functional>
#include <string>

namespace winlite::dos {

// `permissions`: setting a file's permission bits (the LZ library's copy does).
enum class FileOperation { open, read, write, flush, close, rename, remove, permissions };

// The hook sees each file operation of this library before it runs and answers an errno value
// to make it fail with, or 0 to let it run. An empty hook removes it.
using FileFaultHook = std::function<int(FileOperation operation, const std::string& hostPath)>;
void SetFileFaultHookForTesting(FileFaultHook hook);

// For the file services of this library: the errno value that the hook injects, or 0.
int InjectedFileFault(FileOperation operation, const std::string& hostPath);

}  // namespace winlite::dos
