// Damaged compressed files give LZERROR_READ or LZERROR_UNKNOWNALG, never a count, and leave
// no handle or descriptor behind; corrupted data never makes the library read or write out of
// bounds (the sanitizer build checks that).

#include "LzFixture.h"
#include "SzddBuilder.h"

#include <sys/stat.h>

#include <random>
#include <string>

namespace {

using winlite::lz::testing::LiteralSzddFile;
using winlite::lz::testing::LzFixture;
using winlite::lz::testing::LzStream;
using winlite::lz::testing::SzddFile;

using LzDamage = LzFixture;

// Corruption starts behind the header, so the magic, the mode and the length stay whole. A changed
// magic would turn the call into a plain copy, and a changed mode would give LZERROR_UNKNOWNALG.
constexpr std::size_t kCorruptFrom = winlite::lz::kSzddHeaderSize;  // the data, not the header

// A small file with literals and matches, near and overlapping.
std::string SmallCompressedFile()
{
    LzStream stream;
    // Output starts at ring position 4080, so position 4080 is the first byte and 4083 the fourth.
    // The second match starts 16 bytes back from offset 19 and gives "PAD KEYPAD W".
    stream.Literals("KEYPAD ").Match(4080, 7).Literals("WORDS").Match(4083, 12).Literal('!');
    return SzddFile(stream.Bytes(), 7 + 7 + 5 + 12 + 1, 'T');
}

TEST_F(LzDamage, AFileCutAnywhereAfterTheMagicIsDamaged)
{
    const std::string whole = SmallCompressedFile();
    drive.WriteFile("whole.tx_", whole);
    ASSERT_EQ(Copy("C:\\whole.tx_", "C:\\out"), 32);
    // A cut at 8 still leaves the whole magic; anything shorter would be copied unchanged and
    // answer a count. The last cut loses only the final literal, which leaves 31 of 32 bytes.
    for (std::size_t cut = 8; cut < whole.size(); ++cut) {
        drive.WriteFile("cut.tx_", whole.substr(0, cut));
        EXPECT_EQ(Copy("C:\\cut.tx_", "C:\\out"), LZERROR_READ) << "cut at " << cut;
    }
}

TEST_F(LzDamage, TheHeaderDecidesBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::string file;
        LONG expected;
    } const cases[] = {
        {"mode B", SzddFile(LzStream().Literals("abc").Bytes(), 3, 0, 'B'), LZERROR_UNKNOWNALG},
        {"mode 0", SzddFile({}, 0, 0, 0), LZERROR_UNKNOWNALG},
        {"a length beyond what the data can give", SzddFile(LzStream().Literals("abc").Bytes(), 1000), LZERROR_READ},
        {"the largest length with no data", SzddFile({}, 0xFFFFFFFF), LZERROR_READ},
        {"a header cut short", SzddFile({}, 0).substr(0, 12), LZERROR_READ},
    };
    for (const auto& c : cases) {
        drive.WriteFile("bad_", c.file);
        EXPECT_EQ(Copy("C:\\bad_", "C:\\out"), c.expected) << c.name;
        EXPECT_EQ(drive.ReadFile("out"), "") << c.name;
    }
}

TEST_F(LzDamage, ALengthThatTheDataCouldGiveButDoesNotKeepsWhatWasExpanded)
{
    // Eleven literals take two control bytes, so 13 bytes of data could give 12, and only decoding
    // finds the end too early.
    drive.WriteFile("short_", SzddFile(LzStream().Literals("abcdefgh").Literals("ijk").Bytes(), 12));
    EXPECT_EQ(Copy("C:\\short_", "C:\\out"), LZERROR_READ);
    EXPECT_EQ(drive.ReadFile("out"), "abcdefghijk");
}

// The disk blocks of the whole length are reserved before the writes; a file that ends short
// gives back what it did not fill.
TEST_F(LzDamage, AFileThatEndsShortHoldsNoMoreDiskThanItsBytes)
{
    const std::string bytes(1 << 20, 'x');
    // The literals and their control bytes come to 1.125 MiB, which could expand to more than 8
    // MiB. The length check therefore passes and the reservation is tried.
    drive.WriteFile("short_", SzddFile(LzStream().Literals(bytes).Bytes(), 8 << 20));
    EXPECT_EQ(Copy("C:\\short_", "C:\\out"), LZERROR_READ);
    struct stat info {};
    ASSERT_EQ(stat(drive.HostPath("out").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 1 << 20);
    // The size alone would not show blocks kept past the file's end; st_blocks counts them, in
    // units of 512 bytes.
    EXPECT_LE(info.st_blocks * 512, (1 << 20) + (64 << 10));
}

TEST_F(LzDamage, DataThatGoesOnPastTheLengthIsDamaged)
{
    const std::string text = "a valid file whose length field says less";
    struct Case {
        const char* name;
        std::string file;
    } const cases[] = {
        {"a length of 10 for a longer file", SzddFile(LzStream().Literals(text).Bytes(), 10)},
        {"a length that ends inside a match", SzddFile(LzStream().Literals("ab").Match(4080, 10).Bytes(), 5)},
        {"bytes after the last item", SzddFile(LzStream().Literals(text).Bytes(), static_cast<std::uint32_t>(text.size())) + "x"},
    };
    for (const auto& c : cases) {
        drive.WriteFile("long_", c.file);
        EXPECT_EQ(Copy("C:\\long_", "C:\\out"), LZERROR_READ) << c.name;
    }
}

TEST_F(LzDamage, CorruptedBytesGiveTheLengthOrDamageNeverAnythingElse)
{
    // The zeros lie past the 3000 bytes; read as control bytes, each announces eight matches.
    const std::string whole = LiteralSzddFile(std::string(3000, 'w')) + std::string(40, '\0');
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        std::string file = whole;
        // One to six bytes are replaced, though a draw may repeat a place or a value.
        for (int flips = 1 + round % 6; flips > 0; --flips)
            file[kCorruptFrom + random() % (file.size() - kCorruptFrom)] = static_cast<char>(random());
        if (round % 3 == 0)
            file.resize(kCorruptFrom + random() % (file.size() - kCorruptFrom));
        drive.WriteFile("corrupt_", file);
        // The format has no checksum, so a changed literal can still answer 3000; the contents are
        // not compared.
        const LONG result = Copy("C:\\corrupt_", "C:\\out");
        EXPECT_TRUE(result == 3000 || result == LZERROR_READ) << "round " << round << ": " << result;
    }
}

}  // namespace
