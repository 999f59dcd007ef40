// The SZDD decoder alone, memory to memory, on 64 MiB inputs of prose, random bytes and zeros
// compressed as mkdist compresses: what the expansion costs without the file system.

#include "SzddEncoder.h"
#include "lz/SzddDecoder.h"
#include "lz/SzddFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSize = 64 * 1024 * 1024;

// 0: English prose (the GNU GPL's text, which every Debian system has, over and over),
// 1: random bytes, 2: zeros, 3: a word list (Debian's American English words over and over).
std::vector<std::uint8_t> Input(int kind)
{
    std::vector<std::uint8_t> bytes(kSize);
    if (kind == 0 || kind == 3) {
        std::ifstream file(kind == 0 ? "/usr/share/common-licenses/GPL-3" : "/usr/share/dict/words", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::size_t i = 0; i < kSize && !text.empty(); ++i)
            bytes[i] = static_cast<std::uint8_t>(text[i % text.size()]);
    } else if (kind == 1) {
        std::mt19937 random(1);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

class VectorSink : public winlite::lz::ByteSink {
public:
    void Write(const std::uint8_t* data, std::size_t size) override { bytes.insert(bytes.end(), data, data + size); }
    std::vector<std::uint8_t> bytes;
};

class MemorySource : public winlite::lz::ByteSource {
public:
    explicit MemorySource(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes), m_pos(winlite::lz::kSzddHeaderSize) {}
    std::size_t Read(std::uint8_t* buffer, std::size_t size) override
    {
        const std::size_t count = std::min(size, m_bytes.size() - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
        m_pos += count;
        return count;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_pos;
};

// Writes nothing: the decoder's own speed.
class NullSink : public winlite::lz::ByteSink {
public:
    void Write(const std::uint8_t* data, std::size_t size) override { benchmark::DoNotOptimize(data[size - 1]); }
};

void BM_Decode(benchmark::State& state)
{
    static std::vector<std::uint8_t> compressed[4];
    const auto kind = static_cast<int>(state.range(0));
    if (compressed[kind].empty()) {
        VectorSink sink;
        mkdist::CompressSzdd(Input(kind), 'x', sink);
        compressed[kind] = std::move(sink.bytes);
    }
    winlite::lz::DecoderBuffers buffers;
    for (auto _ : state) {
        MemorySource source(compressed[kind]);
        NullSink sink;
        benchmark::DoNotOptimize(winlite::lz::DecodeSzddData(source, sink, kSize, buffers));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    static const char* const kLabels[] = {"text", "random", "zeros", "words"};
    state.SetLabel(kLabels[kind]);
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
