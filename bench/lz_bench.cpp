// The SZDD decoder alone, memory to memory, on 64 MiB inputs of prose, random bytes and zeros
// compressed as mkdist compresses: what the expansion costs without the file system.

#include "LzInputs.h"
#include "SzddEncoder.h"
#include "lz/SzddDecoder.h"
#include "lz/SzddFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSize = 64 * 1024 * 1024;

// The inputs by number: 0 prose, 1 random bytes, 2 zeros, 3 a word list.
const char* const kKinds[] = {"text", "random", "zeros", "words"};

std::vector<std::uint8_t> Input(int kind)
{
    const std::string bytes = lzbench::MakeInput(kKinds[kind], kSize);
    return {bytes.begin(), bytes.end()};
}

class VectorSink : public winlite::lz::ByteSink {
public:
    void Write(const std::uint8_t* data, std::size_t size) override { bytes.insert(bytes.end(), data, data + size); }
    std::vector<std::uint8_t> bytes;
};

class MemorySource : public winlite::lz::ByteSource {
public:
    // Starts behind the header, as DecodeSzddData is handed only the data after it and gets the
    // expanded size as an argument. The vector is held by reference and must outlive the source.
    explicit MemorySource(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes), m_pos(winlite::lz::kSzddHeaderSize) {}
    std::size_t Read(std::uint8_t* buffer, std::size_t size) override
    {
        // The last block may be short, and after it the count is 0: with 10 bytes left, a read of
        // 16 gives 10, then 0.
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
    // Reads the last byte so that the output counts as used; size must be at least 1.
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
    state.SetLabel(kKinds[kind]);
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
