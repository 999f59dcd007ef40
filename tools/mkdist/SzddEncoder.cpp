/*
 * Compresses a byte span to an SZDD file: a header, then groups of up to eight items, each group
 * behind a control byte. CompressSzdd asks MatchFinder for the longest earlier match, gives
 * ItemWriter a match or a literal, and then inserts every position it has consumed. The search
 * must come before the insertion, or a position would find itself. ItemWriter gathers its output
 * in memory, so Finish has to follow the last item.
 */
#include "SzddEncoder.h"

#include "lz/SzddFormat.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace mkdist {
namespace {

constexpr std::size_t kWindowSize = 4096;
// Input byte p stands at ring position (4080 + p) % 4096, which is how matches name their source.
constexpr std::uint32_t kFirstRingPosition = kWindowSize - 16;
// A match at distance 4096 would start at the write position itself; some decoders copy in a
// way that gets that one wrong, so we never ask for it.
constexpr std::size_t kMaxDistance = kWindowSize - 1;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr unsigned kHashBits = 15;
// Bounds the search on repetitive input; a longer match further down the chain may be missed.
constexpr int kMaxChain = 64;
constexpr std::size_t kFlushSize = 256 * 1024;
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

// The most recent earlier positions whose next three bytes hash alike, newest first.
class MatchFinder {
public:
    explicit MatchFinder(std::span<const std::uint8_t> data) : m_data(data), m_heads(std::size_t{1} << kHashBits, kNone), m_previous(kWindowSize, kNone) {}

    void Insert(std::size_t position)
    {
        // The last two positions have no three bytes to hash.
        if (position + kMinMatch > m_data.size())
            return;
        const std::uint32_t hash = HashAt(position);
        m_previous[position % kWindowSize] = m_heads[hash];
        m_heads[hash] = static_cast<std::int64_t>(position);
    }

    struct Found {
        std::size_t position = 0;
        std::size_t length = 0;
    };

    // The longest match for the bytes at `position` (the first found of equal ones).
    Found Longest(std::size_t position) const
    {
        Found best;
        const std::size_t most = std::min(kMaxMatch, m_data.size() - position);
        if (most < kMinMatch)
            return best;
        std::int64_t candidate = m_heads[HashAt(position)];
        for (int chain = 0; candidate != kNone && chain < kMaxChain; ++chain) {
            const auto from = static_cast<std::size_t>(candidate);
            // Candidates only get older, so the search can end here. The limit also keeps the
            // chain sound: within 4095 bytes no later position has yet taken over the candidate's
            // slot in m_previous.
            if (position - from > kMaxDistance)
                break;
            std::size_t length = 0;
            // Comparing the bytes weeds out hash collisions, so a result may be shorter than 3.
            // The source may run into the bytes being matched: after one 'a', nine more are a
            // single match at distance 1.
            while (length < most && m_data[from + length] == m_data[position + length])
                ++length;
            if (length > best.length) {
                best = {from, length};
                if (length == most)
                    break;
            }
            candidate = m_previous[from % kWindowSize];
        }
        return best;
    }

private:
    std::uint32_t HashAt(std::size_t position) const
    {
        const std::uint32_t bytes = static_cast<std::uint32_t>(m_data[position]) << 16 | static_cast<std::uint32_t>(m_data[position + 1]) << 8 | m_data[position + 2];
        return (bytes * 2654435761u) >> (32 - kHashBits);
    }

    std::span<const std::uint8_t> m_data;
    std::vector<std::int64_t> m_heads;
    std::vector<std::int64_t> m_previous;  // by position modulo the window
};

}  // namespace

void CompressSzdd(std::span<const std::uint8_t> data, char missing, winlite::lz::ByteSink& sink)
{
    // The header keeps the length in 32 bits.
    if (data.size() > 0xFFFFFFFFu)
        throw std::length_error("an SZDD file holds less than 4 GiB");
    std::uint8_t header[winlite::lz::kSzddHeaderSize];
    winlite::lz::WriteSzddHeader({winlite::lz::kSzddModeA, missing, static_cast<std::uint32_t>(data.size())}, header);
    sink.Write(header, sizeof header);

    ItemWriter writer(sink);
    MatchFinder finder(data);
    std::size_t position = 0;
    while (position < data.size()) {
        const MatchFinder::Found match = finder.Longest(position);
        if (match.length < kMinMatch) {
            writer.Literal(data[position]);
            finder.Insert(position);
            ++position;
            continue;
        }
        writer.Match(static_cast<std::uint32_t>((kFirstRingPosition + match.position) % kWindowSize), match.length);
        // Positions inside the match are inserted too, so that later matches can start there.
        for (std::size_t i = 0; i < match.length; ++i)
            finder.Insert(position + i);
        position += match.length;
    }
    writer.Finish();
}

}  // namespace mkdist
