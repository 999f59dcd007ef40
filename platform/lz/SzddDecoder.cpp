#include "lz/SzddDecoder.h"

#include "lz/SzddGroups.h"
#include "lz/SzddItems.h"

#include <algorithm>
#include <cstring>

namespace winlite::lz {
namespace {

using szdd::CopyMatch;
using szdd::Item;
using szdd::kFirstRingPosition;
using szdd::kGroupOutput;
using szdd::kGroupRead;
using szdd::kNoControlBits;
using szdd::kOutputSlack;
using szdd::kWindowSize;
using szdd::ReadItem;
using szdd::RingOf;

// The compressed data, read block by block into the input buffer.
class Input {
public:
    Input(ByteSource& source, std::uint8_t* buffer, std::size_t capacity)
        : m_source(source), m_buffer(buffer), m_capacity(capacity), m_pos(buffer), m_end(buffer)
    {
    }

    std::ptrdiff_t Available() const noexcept { return m_end - m_pos; }
    // Makes at least `count` bytes available unless the data ends first; answers whether
    // they are.
    bool Ensure(std::ptrdiff_t count)
    {
        if (Available() >= count)
            return true;
        if (m_ended)
            return false;
        const auto kept = static_cast<std::size_t>(Available());
        std::memmove(m_buffer, m_pos, kept);
        m_pos = m_buffer;
        m_end = m_buffer + kept;
        while (Available() < count) {
            const std::size_t got = m_source.Read(m_end, m_capacity - static_cast<std::size_t>(m_end - m_buffer));
            if (got == 0) {
                m_ended = true;
                return false;
            }
            m_end += got;
        }
        return true;
    }

    const std::uint8_t*& Pos() noexcept { return m_pos; }
    const std::uint8_t* End() const noexcept { return m_end; }

private:
    ByteSource& m_source;
    std::uint8_t* m_buffer;
    std::size_t m_capacity;
    const std::uint8_t* m_pos;
    std::uint8_t* m_end;
    bool m_ended = false;
};

// The output buffer is the window: the 4096 bytes before the output position are the last
// bytes expanded (spaces before the first), so a match is a copy from `distance` bytes back. The
// output position stands at an address whose low twelve bits are its ring position, so that
// a match's place in the ring leads straight to the bytes it copies.
class Expander {
public:
    Expander(ByteSource& source, ByteSink& sink, std::uint64_t expandedLength, DecoderBuffers& buffers)
        : m_input(source, buffers.Input(), buffers.InputSize()),
          m_sink(sink),
          m_ringStart(AlignedToTheRing(buffers.Output()) + kWindowSize),
          m_blockSize(buffers.OutputSize()),
          m_blockStart(m_ringStart + kFirstRingPosition),
          m_out(m_blockStart),
          m_length(expandedLength),
          m_pending(expandedLength)
    {
        std::memset(m_blockStart - kWindowSize, ' ', kWindowSize);
    }

    DecodeResult Run()
    {
        for (;;) {
            std::uint8_t* const outEnd = m_blockStart + static_cast<std::size_t>(std::min<std::uint64_t>(m_blockSize, m_pending));
            while (m_out < outEnd) {
                if (m_control == kNoControlBits && outEnd - m_out >= kGroupOutput && m_input.Ensure(kGroupRead))
                    szdd::ExpandGroups(m_input.Pos(), m_input.End(), m_out, outEnd);
                if (m_out < outEnd && !ExpandItem()) {
                    Flush();
                    return DecodeResult::truncated;
                }
            }
            if (Flush())
                return EndsAtTheLength() ? DecodeResult::complete : DecodeResult::overrun;
        }
    }

private:
    static std::uint8_t* AlignedToTheRing(std::uint8_t* address)
    {
        return address + ((kWindowSize - RingOf(address)) & (kWindowSize - 1));
    }

    // One item with every bound checked; false when the data ends before it.
    bool ExpandItem()
    {
        if (m_control == kNoControlBits) {
            if (!m_input.Ensure(1))
                return false;
            m_control = *m_input.Pos()++ | 0x100u;
        }
        const bool literal = (m_control & 1) != 0;
        m_control >>= 1;
        if (!m_input.Ensure(literal ? 1 : 2))
            return false;
        const std::uint8_t*& in = m_input.Pos();
        if (literal) {
            *m_out++ = *in++;
            return true;
        }
        const Item match = ReadItem(in, m_out, 0, 1);
        CopyMatch(m_out, match.back + 1, match.length);
        in += 2;
        m_out += match.length;
        return true;
    }

    // After the whole length: the last item ended exactly there and no data follows it.
    bool EndsAtTheLength()
    {
        if (m_out != m_lengthEnd)
            return false;
        if (m_length == 0)
            return IsEmptyFilePadding();
        return !m_input.Ensure(1);
    }

    // Debian's mscompress writes an empty file as a length of 0 followed by a group of one
    // literal; that much, and no more, is taken as padding.
    bool IsEmptyFilePadding()
    {
        if (m_input.Ensure(3))
            return false;
        const std::ptrdiff_t left = m_input.Available();
        return left <= 1 || (*m_input.Pos() & 1) != 0;
    }

    // Hands the expanded block to the sink, a whole block at a time, so that each write the
    // sink makes starts at a multiple of the block size in the file (the kernel's page cache
    // takes whole pages faster); true when the whole length has gone. Otherwise the block's
    // last 4096 bytes become the window for the next, which starts where the ring position
    // stays the same, with the bytes expanded past the block's end.
    bool Flush()
    {
        const std::uint64_t whole = std::min<std::uint64_t>(m_blockSize, m_pending);
        const auto produced = std::min<std::uint64_t>(static_cast<std::uint64_t>(m_out - m_blockStart), whole);
        if (produced > 0)
            m_sink.Write(m_blockStart, static_cast<std::size_t>(produced));
        m_pending -= produced;
        std::uint8_t* const end = m_blockStart + produced;
        if (m_pending == 0) {
            m_lengthEnd = end;
            return true;
        }
        const auto carried = static_cast<std::size_t>(m_out - end);
        std::uint8_t* const next = m_ringStart + RingOf(end);
        std::memmove(next - kWindowSize, end - kWindowSize, kWindowSize + carried);
        m_blockStart = next;
        m_out = next + carried;
        return false;
    }

    Input m_input;
    ByteSink& m_sink;
    std::uint8_t* const m_ringStart;  // an address of ring position 0, 4096 bytes in
    const std::size_t m_blockSize;
    std::uint8_t* m_blockStart;
    std::uint8_t* m_out;
    const std::uint64_t m_length;
    std::uint64_t m_pending;  // expanded bytes not yet handed to the sink
    const std::uint8_t* m_lengthEnd = nullptr;  // where the length ended, in the last block
    unsigned m_control = kNoControlBits;  // the control bits still to use, above a marker bit
};

}  // namespace

DecoderBuffers::DecoderBuffers(std::size_t inputSize, std::size_t outputSize)
    : m_inputSize(std::clamp(inputSize, kWindowSize, kMostBufferSize)),
      m_outputSize(std::clamp(outputSize, kWindowSize, kMostBufferSize)),
      // The output has room to align the ring, the window before it, and a block that starts
      // anywhere in its first 4096 bytes.
      m_memory(std::make_unique_for_overwrite<std::uint8_t[]>(m_inputSize + 3 * kWindowSize + m_outputSize + kOutputSlack))
{
}

void SetItemByItemForTesting(bool itemByItem) { szdd::SetItemByItem(itemByItem); }

DecodeResult DecodeSzddData(ByteSource& source, ByteSink& sink, std::uint64_t expandedLength, DecoderBuffers& buffers)
{
    return Expander(source, sink, expandedLength, buffers).Run();
}

}  // namespace winlite::lz
