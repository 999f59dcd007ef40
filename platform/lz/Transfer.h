#pragma once
// The work of CopyLZFile on two open files.

#include "base/Types.h"
#include "dos/File.h"
#include "lz/SzddDecoder.h"

#include <functional>

namespace winlite::lz {

// Copies `source` from its position to `destination`, expanding SZDD data, and gives the
// destination the source's permission bits less the umask. Answers the bytes written, at most
// 2^31 - 1, or an LZERROR_ code. Without `buffers` the call takes its own. `progress`, when
// set, is called after each block read or copied.
LONG TransferFile(CFile& source, CFile& destination, DecoderBuffers* buffers, const std::function<void()>& progress = {});

}  // namespace winlite::lz
