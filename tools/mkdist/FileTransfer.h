#pragma once
// Moving an input's bytes into the distribution folder, compressed or plain, in bounded memory.
// Both take the input's size as it was found before reading and raise DistributionError when
// the file turns out longer or shorter while it is read.

#include <cstdint>
#include <string>

namespace mkdist {

// An open input and what was known of it before reading; `path` names it in messages.
struct OpenInput {
    int fd = -1;
    std::uint64_t size = 0;
    std::string path;
};

// Writes the input to `out` as an SZDD file whose header records `missing`.
void CompressInto(const OpenInput& input, char missing, int out, const std::string& outPath);

// Copies the input to `out` as it is; the holes of a sparse input stay holes.
void CopyInto(const OpenInput& input, int out, const std::string& outPath);

}  // namespace mkdist
