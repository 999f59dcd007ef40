#pragma once
// The decoder of SZDD's LZ data: it reads from a ByteSource and writes to a ByteSink in large
// blocks, and is safe on any input: it never reads or writes outside its buffers and always
// ends, whatever the data and the length it is asked for.
//
// It stands on the standard library alone, so that the fuzz target builds it by itself.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace winlite::lz {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes; answers how many, 0 at the end. May raise.
    virtual std::size_t Read(std::uint8_t* buffer, std::size_t size) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes all `size` bytes, or raises.
    virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
};

// The decoder's working memory, which can serve one file after the other.
class DecoderBuffers {
public:
    static constexpr std::size_t kDefaultInputSize = 256 * 1024;
    static constexpr std::size_t kDefaultOutputSize = 256 * 1024;
    static constexpr std::size_t kMostBufferSize = std::size_t{256} << 20;

    // Raises std::bad_alloc when the memory cannot be had. Sizes are at least 4096 and at most
    // kMostBufferSize.
    explicit DecoderBuffers(std::size_t inputSize = kDefaultInputSize, std::size_t outputSize = kDefaultOutputSize);

    std::uint8_t* Input() const noexcept { return m_memory.get(); }
    std::size_t InputSize() const noexcept { return m_inputSize; }
    // Room for the window of the last 4096 bytes and a block of outputSize bytes after it.
    std::uint8_t* Output() const noexcept { return m_memory.get() + m_inputSize; }
    std::size_t OutputSize() const noexcept { return m_outputSize; }

private:
    std::size_t m_inputSize;
    std::size_t m_outputSize;
    std::unique_ptr<std::uint8_t[]> m_memory;  // the input, then the output
};

enum class DecodeResult {
    complete,   // the data gave exactly expandedLength bytes, all of them in the sink
    truncated,  // the data ended first; what was expanded until then went to the sink
    overrun,    // the data gives more than expandedLength (an item past it, or one that goes
                // beyond it); the first expandedLength bytes went to the sink
};

// Expands the LZ data that follows a header until `expandedLength` bytes have gone to `sink`,
// then checks that the data ends there. What the source and the sink raise passes through.
DecodeResult DecodeSzddData(ByteSource& source, ByteSink& sink, std::uint64_t expandedLength, DecoderBuffers& buffers);

// Groups of items are expanded side by side in vector registers where the processor has the
// instructions for it; while this is set, one item after the other as everywhere else.
void SetItemByItemForTesting(bool itemByItem);

}  // namespace winlite::lz
