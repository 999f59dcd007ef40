// Files compressed by Debian's mscompress expand to their originals.

#include "LzFixture.h"
#include "lz/testing/ByteStrings.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

using winlite::lz::testing::LzFixture;
using winlite::lz::testing::RandomBytes;
using winlite::testing::HaveProgram;
using winlite::testing::RunProgram;

// The same size and seed give the same text on every run. The loop may overshoot by part of a word
// and its ending, which the resize cuts off, even inside a "\r\n".
std::string Text(std::size_t size, unsigned seed)
{
    static const char* const words[] = {"keypad", "word", "the", "install", "setup", "of", "files", "a", "program", "directory"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) {
        text += words[random() % 10];
        text += random() % 12 == 0 ? "\r\n" : " ";
    }
    text.resize(size);
    return text;
}

class MscompressInterop : public LzFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it makes the setup folder and takes the descriptor count that
        // TearDown compares with. When the program is not found the test fails and its body does
        // not run.
        LzFixture::SetUp();
        ASSERT_TRUE(HaveProgram("mscompress")) << "mscompress (Debian package mscompress) is needed";
    }

    // Compresses setup/<name> with mscompress, which writes setup/<name>_.
    void Compress(const std::string& name, const std::string& content)
    {
        drive.WriteFile("setup/" + name, content);
        std::remove(drive.HostPath("setup/" + name + "_").c_str());  // mscompress keeps an old one
        ASSERT_EQ(RunProgram({"mscompress", drive.HostPath("setup/" + name)}), 0);
        ASSERT_TRUE(drive.Exists("setup/" + name + "_"));
    }

    // Reads the expanded length from bytes 10 to 13, lowest byte first: 2C 01 00 00 is 0x12C, or
    // 300. A file too short to hold them answers 0xFFFFFFFF.
    std::uint32_t HeaderLength(const std::string& compressed) const
    {
        const std::string file = drive.ReadFile(compressed);
        if (file.size() < 14)
            return 0xFFFFFFFF;
        // The step through unsigned char matters where char is signed: 0x90 would widen to
        // 0xFFFFFF90 and overwrite the other bytes in the OR.
        const auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(file[static_cast<std::size_t>(i)])); };
        return byte(10) | byte(11) << 8 | byte(12) << 16 | byte(13) << 24;
    }
};

TEST_F(MscompressInterop, ExpandsToTheOriginals)
{
    struct Case {
        const char* name;
        std::string content;
    } const cases[] = {
        {"empty.txt", ""},
        {"sixteen.bin", "0123456789abcdef"},
        {"text.txt", Text(300 * 1024, 1)},
        {"random.bin", RandomBytes(64 * 1024, 2)},
        {"run.bin", std::string(1024 * 1024, 'a')},
        {"several.bin", Text(1536 * 1024, 3) + RandomBytes(768 * 1024, 4) + std::string(300000, '\0')},
    };
    for (const auto& c : cases) {
        Compress(c.name, c.content);
        const std::string source = std::string("C:\\SETUP\\") + c.name + "_";
        EXPECT_EQ(Copy(source.c_str(), "C:\\OUT"), static_cast<LONG>(c.content.size())) << c.name;
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of content.
        EXPECT_TRUE(drive.ReadFile("OUT") == c.content) << c.name;
    }
}

TEST_F(MscompressInterop, ShortFilesExpandToTheirHeadersLength)
{
    // The expected length is the one that the compressed file records, not the size that went in,
    // and the content is not compared. Every size uses the same name, so each round depends on
    // Compress removing the file of the round before.
    for (std::size_t size = 1; size <= 15; ++size) {
        Compress("short", Text(size, static_cast<unsigned>(size)));
        const std::uint32_t length = HeaderLength("setup/short_");
        EXPECT_EQ(Copy("C:\\SETUP\\SHORT_", "C:\\OUT"), static_cast<LONG>(length)) << size;
        EXPECT_EQ(drive.ReadFile("OUT").size(), length) << size;
    }
}

TEST_F(MscompressInterop, ExpandedNamesAreTheOriginalNames)
{
    Compress("a.txt", "some text for the name test");
    Compress("run", "#!/bin/sh\necho run\n");
    char buffer[MAX_PATH];
    ASSERT_NE(GetExpandedName("a.txt_", buffer), 0);
    EXPECT_STREQ(buffer, "a.txt");
    // The file is run_ in the program's folder. It is found whatever the case, and the answer
    // keeps the spelling that was asked for.
    ASSERT_NE(GetExpandedName("RUN_", buffer), 0);
    EXPECT_STREQ(buffer, "RUN");
}

}  // namespace
