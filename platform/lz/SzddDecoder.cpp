#include "lz/SzddDecoder.h"

#include <algorithm>
#include <cstring>

namespace winlite::lz {
namespace {

constexpr std::size_t kWindowSize = 4096;
constexpr std::uint32_t kFirstRingPosition = kWindowSize - 16;
// A control byte and the most its eight items can take and give.
constexpr std::ptrdiff_t kGroupInput = 1 + 8 * 2;
constexpr std::ptrdiff_t kGroupOutput = 8 * 18;
// A match may write up to 18 bytes past the output's end and a short one copies 16 at once.
constexpr std::size_t kOutputSlack = 64;
constexpr unsigned kNoControlBits = 1;  // the marker bit alone: the next byte is a control byte

// Copies a match of 3 to 18 bytes that starts `distance` (1 to 4096) bytes back; it may write up to
// 18 bytes whatever its length. Overlapping matches repeat their start, as a byte-by-byte copy
// through the ring does.
inline void CopyMatch(std::uint8_t* out, std::size_t distance, unsigned length)
{
    const std::uint8_t* from = out - distance;
    if (distance >= 16) {
        std::memcpy(out, from, 16);
        out[16] = from[16];
        out[17] = from[17];
    } else if (distance == 1) {
        std::memset(out, from[0], 18);
    } else {
        for (unsigned i = 0; i < length; ++i)
            out[i] = from[i];
    }
}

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
// bytes expanded (spaces before the first), so a match is a copy from `distance` bytes back.
class Expander {
public:
    Expander(ByteSource& source, ByteSink& sink, std::uint64_t expandedLength, DecoderBuffers& buffers)
        : m_input(source, buffers.Input(), buffers.InputSize()),
          m_sink(sink),
          m_window(buffers.Output()),
          m_chunkStart(m_window + kWindowSize),
          m_chunkSize(buffers.OutputSize()),
          m_out(m_chunkStart),
          m_pending(expandedLength)
    {
        std::memset(m_window, ' ', kWindowSize);
    }

    DecodeResult Run()
    {
        for (;;) {
            std::uint8_t* const outEnd = m_chunkStart + static_cast<std::size_t>(std::min<std::uint64_t>(m_chunkSize, m_pending));
            while (m_out < outEnd) {
                if (m_control == kNoControlBits && outEnd - m_out >= kGroupOutput && m_input.Ensure(kGroupInput))
                    ExpandGroups(outEnd);
                if (m_out < outEnd && !ExpandItem()) {
                    Flush();
                    return DecodeResult::truncated;
                }
            }
            if (Flush())
                return DecodeResult::complete;
        }
    }

private:
    // Whole groups without bounds checks, while a group's most input is there and its most
    // output fits before outEnd.
    void ExpandGroups(const std::uint8_t* outEnd)
    {
        const std::uint8_t* in = m_input.Pos();
        const std::uint8_t* const inEnd = m_input.End();
        std::uint8_t* out = m_out;
        std::uint32_t ring = m_ring;
        while (inEnd - in >= kGroupInput && outEnd - out >= kGroupOutput) {
            unsigned control = *in++;
            if (control == 0xFF) {
                std::memcpy(out, in, 8);
                in += 8;
                out += 8;
                ring += 8;
                continue;
            }
            for (int item = 0; item < 8; ++item, control >>= 1) {
                if (control & 1) {
                    *out++ = *in++;
                    ++ring;
                    continue;
                }
                const unsigned length = ExpandMatch(in, out, ring);
                in += 2;
                out += length;
                ring += length;
            }
        }
        m_input.Pos() = in;
        m_out = out;
        m_ring = ring;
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
            ++m_ring;
            return true;
        }
        const unsigned length = ExpandMatch(in, m_out, m_ring);
        in += 2;
        m_out += length;
        m_ring += length;
        return true;
    }

    // Copies the match whose two bytes are at `in` to `out`; answers its length.
    static unsigned ExpandMatch(const std::uint8_t* in, std::uint8_t* out, std::uint32_t ring)
    {
        const unsigned position = in[0] | ((in[1] & 0xF0u) << 4);
        const unsigned length = (in[1] & 0x0Fu) + 3;
        // The ring position of the byte `distance` back; distance 4096 is the write position itself.
        const std::size_t distance = ((ring - position - 1) & (kWindowSize - 1)) + 1;
        CopyMatch(out, distance, length);
        return length;
    }

    // Hands the expanded block to the sink; true when the whole length has gone. Otherwise
    // the block's last 4096 bytes become the window for the next.
    bool Flush()
    {
        const auto produced = std::min<std::uint64_t>(static_cast<std::uint64_t>(m_out - m_chunkStart), m_pending);
        if (produced > 0)
            m_sink.Write(m_chunkStart, static_cast<std::size_t>(produced));
        m_pending -= produced;
        if (m_pending == 0)
            return true;
        std::memmove(m_window, m_out - kWindowSize, kWindowSize);
        m_out = m_chunkStart;
        return false;
    }

    Input m_input;
    ByteSink& m_sink;
    std::uint8_t* const m_window;
    std::uint8_t* const m_chunkStart;
    const std::size_t m_chunkSize;
    std::uint8_t* m_out;
    std::uint64_t m_pending;  // expanded bytes not yet handed to the sink
    std::uint32_t m_ring = kFirstRingPosition;
    unsigned m_control = kNoControlBits;  // the control bits still to use, above a marker bit
};

}  // namespace

DecoderBuffers::DecoderBuffers(std::size_t inputSize, std::size_t outputSize)
    : m_inputSize(std::max(inputSize, kWindowSize)),
      m_outputSize(std::max(outputSize, kWindowSize)),
      m_input(std::make_unique_for_overwrite<std::uint8_t[]>(m_inputSize)),
      m_output(std::make_unique_for_overwrite<std::uint8_t[]>(kWindowSize + m_outputSize + kOutputSlack))
{
}

DecodeResult DecodeSzddData(ByteSource& source, ByteSink& sink, std::uint64_t expandedLength, DecoderBuffers& buffers)
{
    return Expander(source, sink, expandedLength, buffers).Run();
}

}  // namespace winlite::lz
