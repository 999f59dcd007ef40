/*
 * Puts the write-behind sink in front of a recording sink that counts writes, collects bytes and
 * can raise on a chosen write. One helper feeds blocks through the sink, and each test then looks
 * at what reached the recorder: the joined bytes, or the number of writes tried. The recorder is
 * declared before the sink in each test, so it outlives the sink that refers to it.
 */
#include "lz/WriteBehindSink.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winlite::lz::WriteBehindSink;

// Keeps what it is given; its write number `failingWrite` (from 1) raises instead.
class RecordingSink : public winlite::lz::ByteSink {
public:
    explicit RecordingSink(int failingWrite = 0) : m_failingWrite(failingWrite) {}

    void Write(const std::uint8_t* data, std::size_t size) override
    {
        // Counted before the comparison, so the failing write is included and the default 0
        // matches no write.
        if (++writes == m_failingWrite)
            throw std::runtime_error("disk full");
        bytes.append(reinterpret_cast<const char*>(data), size);
    }

    int writes = 0;
    std::string bytes;

private:
    int m_failingWrite;
};

std::vector<std::string> Blocks(int count)
{
    std::vector<std::string> blocks;
    // Neighbours differ in length and letter, so a lost, cut or swapped block shows: block 27 is
    // 1027 times 'b'.
    for (int i = 0; i < count; ++i)
        blocks.push_back(std::string(1000 + i, static_cast<char>('a' + i % 26)));
    return blocks;
}

void WriteAll(WriteBehindSink& sink, const std::vector<std::string>& blocks)
{
    for (const auto& block : blocks)
        sink.Write(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
}

TEST(WriteBehindSink, WritesEveryBlockWholeAndInOrder)
{
    const auto blocks = Blocks(200);
    RecordingSink recorder;
    WriteBehindSink sink(recorder);
    WriteAll(sink, blocks);
    sink.Finish();
    std::string expected;
    for (const auto& block : blocks)
        expected += block;
    EXPECT_EQ(recorder.bytes, expected);
}

TEST(WriteBehindSink, AFailedWriteIsRaisedAtTheNextWriteOrAtFinishAndEndsTheWriting)
{
    const auto blocks = Blocks(5);
    for (const int failing : {1, 3, 5}) {
        RecordingSink recorder(failing);
        WriteBehindSink sink(recorder);
        // With the fifth of 5 blocks failing there may be no later Write to raise the error, so
        // Finish belongs in the checked statement.
        EXPECT_THROW(
            {
                WriteAll(sink, blocks);
                sink.Finish();
            },
            std::runtime_error)
            << "failing write " << failing;
        // Equality means that no block after the failed one reached the recorder.
        EXPECT_EQ(recorder.writes, failing);
    }
}

TEST(WriteBehindSink, GoingAwayWaitsForTheBlockInHand)
{
    const auto blocks = Blocks(1);
    RecordingSink recorder;
    {
        // Finish is left out on purpose: only the destructor at the end of this scope stands
        // between the write and the check.
        WriteBehindSink sink(recorder);
        WriteAll(sink, blocks);
    }
    EXPECT_EQ(recorder.bytes, blocks[0]);
}

}  // namespace
