#pragma once
// What tests of the LZ library's callers look at and change.

#include <cstddef>

namespace winlite::lz {

// The number of LZStart calls that wait for their LZDone.
int StartDepthForTesting();
// The number of handles of LZOpenFile that are open.
std::size_t OpenHandleCountForTesting();
// While set, LZStart answers 0, as when its memory cannot be had.
void SetStartFailsForTesting(bool fails);

}  // namespace winlite::lz
