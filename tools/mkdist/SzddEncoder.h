#pragma once
// Compression to SZDD files: LZ matches of 3 to 18 bytes from the last 4095 bytes, found
// through hash chains.

#include "lz/SzddDecoder.h"

#include <cstdint>
#include <span>

namespace mkdist {

// Writes the whole compressed file, header and data, to `sink`; the header records `missing`
// as the character that the compressed file's name lacks. Any size up to 4 GiB - 1 works, the
// empty input too, and every input expands to exactly itself.
void CompressSzdd(std::span<const std::uint8_t> data, char missing, winlite::lz::ByteSink& sink);

}  // namespace mkdist
