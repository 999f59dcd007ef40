#pragma once
// Compression to SZDD files: LZ matches of 3 to 18 bytes from the last 4095 bytes, found
// through hash chains. The encoder works as a stream, in a few MiB whatever the input's size.

#include "lz/SzddDecoder.h"

#include <cstdint>
#include <memory>
#include <span>

namespace mkdist {

// The largest input that an SZDD header can state.
inline constexpr std::uint64_t kMaxSzddLength = 0xFFFFFFFFu;

// Compresses an input whose length is known before it is read: the header first, then the
// data as it is fed. The bytes fed must add up to the length given, which Finish checks.
class SzddStreamEncoder {
public:
    // `missing` is the character that the compressed file's name lacks; `length` at most
    // kMaxSzddLength.
    SzddStreamEncoder(std::uint64_t length, char missing, winlite::lz::ByteSink& sink);
    ~SzddStreamEncoder();
    SzddStreamEncoder(const SzddStreamEncoder&) = delete;
    SzddStreamEncoder& operator=(const SzddStreamEncoder&) = delete;

    // Takes the next bytes of the input. Raises std::length_error past the stated length.
    void Feed(std::span<const std::uint8_t> bytes);
    // Writes what is left. Raises std::length_error when fewer bytes came than stated.
    void Finish();

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
};

// Writes the whole compressed file, header and data, to `sink`; the header records `missing`
// as the character that the compressed file's name lacks. Any size up to 4 GiB - 1 works, the
// empty input too, and every input expands to exactly itself.
void CompressSzdd(std::span<const std::uint8_t> data, char missing, winlite::lz::ByteSink& sink);

}  // namespace mkdist
