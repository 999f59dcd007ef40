#include "SzddEncoder.h"

#include "lz/SzddFormat.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace mkdist {
namespace {

constexpr std::size_t kWindowSize = 4096;
constexpr std::uint32_t kFirstRingPosition = kWindowSize - 16;
// A match at distance 4096 would start at the write position itself; some decoders copy in a
// way that gets that one wrong, so we never ask for it.
constexpr std::size_t kMaxDistance = kWindowSize - 1;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
// Before a position is encoded, the bytes of its longest match and those that the positions
// of that match hash must be at hand, unless the input has ended.
constexpr std::size_t kLookahead = kMaxMatch + kMinMatch;
constexpr unsigned kHashBits = 15;
constexpr int kMaxChain = 64;
// A match whose bytes were written just before it makes the decoder wait for its own latest
// writes; of two as long, the one further back than this expands faster (a word list, whose
// words repeat the one before, a fifth faster) and compresses as well.
constexpr std::uint64_t kRecentBytes = 64;
constexpr std::size_t kFlushSize = 256 * 1024;
// The input is kept in one buffer: the window behind the position and what is fed ahead of it.
constexpr std::size_t kBufferSize = 1024 * 1024;
constexpr std::int64_t kNone = -1;

// Packs literals and matches behind their control bytes and hands full blocks to the sink.
class ItemWriter {
public:
    // A group takes at most 1 + 8 * 2 = 17 bytes and the size is checked before each group, so the
    // buffer never outgrows this reserve.
    explicit ItemWriter(winlite::lz::ByteSink& sink) : m_sink(sink) { m_bytes.reserve(kFlushSize + 64); }

    void Literal(std::uint8_t byte)
    {
        StartItem(true);
        m_bytes.push_back(byte);
    }

    void Match(std::uint32_t ringPosition, std::size_t length)
    {
        StartItem(false);
        m_bytes.push_back(static_cast<std::uint8_t>(ringPosition & 0xFF));
        // The upper half holds the position's top four bits, the lower half the length less 3:
        // position 0x123 with length 5 gives the bytes 0x23, 0x12.
        m_bytes.push_back(static_cast<std::uint8_t>(((ringPosition >> 4) & 0xF0) | (length - kMinMatch)));
    }

    void Finish() { Flush(); }

private:
    void StartItem(bool literal)
    {
        if (m_items % 8 == 0) {
            // Flushed only between groups, because the control byte must stay in the buffer until
            // its eighth item is known.
            if (m_bytes.size() >= kFlushSize)
                Flush();
            m_control = m_bytes.size();
            m_bytes.push_back(0);
        }
        // A set bit means a literal, the first item in the lowest bit: three literals and then a
        // match give 0x07.
        if (literal)
            m_bytes[m_control] = static_cast<std::uint8_t>(m_bytes[m_control] | 1u << (m_items % 8));
        ++m_items;
    }

    void Flush()
    {
        if (!m_bytes.empty())
            m_sink.Write(m_bytes.data(), m_bytes.size());
        m_bytes.clear();
    }

    winlite::lz::ByteSink& m_sink;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_control = 0;
    std::size_t m_items = 0;
};

}  // namespace

// The input's bytes from the window behind the position up to what was fed, addressed by their
// position in the whole input; hash chains of the most recent earlier positions whose next
// three bytes hash alike, newest first.
class SzddStreamEncoder::Engine {
public:
    Engine(std::uint64_t length, char missing, winlite::lz::ByteSink& sink)
        : m_length(length), m_writer(sink), m_buffer(kBufferSize), m_heads(std::size_t{1} << kHashBits, kNone), m_previous(kWindowSize, kNone)
    {
        if (length > kMaxSzddLength)
            throw std::length_error("an SZDD file holds less than 4 GiB");
        std::uint8_t header[winlite::lz::kSzddHeaderSize];
        winlite::lz::WriteSzddHeader({winlite::lz::kSzddModeA, missing, static_cast<std::uint32_t>(length)}, header);
        sink.Write(header, sizeof header);
    }

    void Feed(std::span<const std::uint8_t> bytes)
    {
        if (bytes.size() > m_length - m_fed)
            throw std::length_error("more input than its stated length");
        while (!bytes.empty()) {
            MakeRoom();
            const std::size_t room = kBufferSize - static_cast<std::size_t>(m_fed - m_base);
            const std::size_t taken = std::min(room, bytes.size());
            std::memcpy(m_buffer.data() + (m_fed - m_base), bytes.data(), taken);
            m_fed += taken;
            bytes = bytes.subspan(taken);
            Encode(m_fed == m_length);
        }
    }

    void Finish()
    {
        if (m_fed != m_length)
            throw std::length_error("less input than its stated length");
        Encode(true);
        m_writer.Finish();
    }

private:
    // Drops what lies before the window behind the position, once the buffer is full.
    void MakeRoom()
    {
        if (m_fed - m_base < kBufferSize)
            return;
        const std::uint64_t keepFrom = m_position > kWindowSize ? m_position - kWindowSize : 0;
        const auto dropped = static_cast<std::size_t>(keepFrom - m_base);
        std::memmove(m_buffer.data(), m_buffer.data() + dropped, static_cast<std::size_t>(m_fed - keepFrom));
        m_base = keepFrom;
    }

    std::uint8_t At(std::uint64_t position) const { return m_buffer[static_cast<std::size_t>(position - m_base)]; }

    void Encode(bool inputEnded)
    {
        while (m_position < m_fed && (inputEnded || m_position + kLookahead <= m_fed)) {
            const Found match = Longest(m_position);
            if (match.length < kMinMatch) {
                m_writer.Literal(At(m_position));
                Insert(m_position);
                ++m_position;
                continue;
            }
            m_writer.Match(static_cast<std::uint32_t>((kFirstRingPosition + match.position) % kWindowSize), match.length);
            for (std::size_t i = 0; i < match.length; ++i)
                Insert(m_position + i);
            m_position += match.length;
        }
    }

    std::uint32_t HashAt(std::uint64_t position) const
    {
        const std::uint32_t bytes = static_cast<std::uint32_t>(At(position)) << 16 | static_cast<std::uint32_t>(At(position + 1)) << 8 | At(position + 2);
        return (bytes * 2654435761u) >> (32 - kHashBits);
    }

    void Insert(std::uint64_t position)
    {
        if (position + kMinMatch > m_fed)
            return;  // only at the input's end, where no later match can start there
        const std::uint32_t hash = HashAt(position);
        m_previous[position % kWindowSize] = m_heads[hash];
        m_heads[hash] = static_cast<std::int64_t>(position);
    }

    struct Found {
        std::uint64_t position = 0;
        std::size_t length = 0;
    };

    // The longest match for the bytes at `position`: of equally long ones the nearest, unless it
    // lies among the last bytes written and one further back does not.
    Found Longest(std::uint64_t position) const
    {
        Found best;
        const std::size_t most = static_cast<std::size_t>(std::min<std::uint64_t>(kMaxMatch, m_fed - position));
        if (most < kMinMatch)
            return best;
        std::int64_t candidate = m_heads[HashAt(position)];
        for (int chain = 0; candidate != kNone && chain < kMaxChain; ++chain) {
            const auto from = static_cast<std::uint64_t>(candidate);
            if (position - from > kMaxDistance)
                break;
            const std::uint8_t* earlier = m_buffer.data() + (from - m_base);
            const std::uint8_t* here = m_buffer.data() + (position - m_base);
            std::size_t length = 0;
            while (length < most && earlier[length] == here[length])
                ++length;
            if (length > best.length || (length == best.length && length >= kMinMatch && position - best.position < kRecentBytes)) {
                best = {from, length};
                if (length == most && position - from >= kRecentBytes)
                    break;
            }
            candidate = m_previous[from % kWindowSize];
        }
        return best;
    }

    const std::uint64_t m_length;
    ItemWriter m_writer;
    std::vector<std::uint8_t> m_buffer;  // the input from position m_base on
    std::uint64_t m_base = 0;
    std::uint64_t m_fed = 0;       // the bytes fed so far
    std::uint64_t m_position = 0;  // the first byte not yet encoded
    std::vector<std::int64_t> m_heads;
    std::vector<std::int64_t> m_previous;  // by position modulo the window
};

SzddStreamEncoder::SzddStreamEncoder(std::uint64_t length, char missing, winlite::lz::ByteSink& sink)
    : m_engine(std::make_unique<Engine>(length, missing, sink))
{
}

SzddStreamEncoder::~SzddStreamEncoder() = default;

void SzddStreamEncoder::Feed(std::span<const std::uint8_t> bytes) { m_engine->Feed(bytes); }

void SzddStreamEncoder::Finish() { m_engine->Finish(); }

void CompressSzdd(std::span<const std::uint8_t> data, char missing, winlite::lz::ByteSink& sink)
{
    SzddStreamEncoder encoder(data.size(), missing, sink);
    encoder.Feed(data);
    encoder.Finish();
}

}  // namespace mkdist
