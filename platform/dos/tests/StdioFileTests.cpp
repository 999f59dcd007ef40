/*
 * Exercises CStdioFile against real files on a temporary drive: reading lines, writing with line
 * end translation, and reporting failures. Open answers FALSE and can fill in an exception object,
 * while Flush and Close throw a CFileException. Failures come from missing paths, from a device
 * that is full, or from a fault hook that names the operation to fail. Written content is compared
 * only after the file was closed, because writes are buffered until then.
 */
#include "dos/StdioFile.h"

#include "dos/FileFaults.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using winlite::dos::FileOperation;
using winlite::testing::TemporaryDrive;

// The loop ends when ReadString answers false, which must not happen for an empty line, or the
// rest of the file would be lost. Each line is copied with its length rather than up to a null
// byte.
std::vector<std::string> ReadAllLines(const char* dosPath, UINT flags)
{
    CStdioFile file;
    EXPECT_TRUE(file.Open(dosPath, flags));
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.emplace_back(line.GetString(), static_cast<std::size_t>(line.GetLength()));
    return lines;
}

class StdioFile : public testing::Test {
protected:
    // The hook is set outside the fixture and would go on failing the files of later tests; one of
    // the hooks here also refers to locals of its test.
    void TearDown() override { winlite::dos::SetFileFaultHookForTesting({}); }
    TemporaryDrive drive;
};

TEST_F(StdioFile, TextModeReadsLinesWithoutTheirLineEnd)
{
    // Only the one CR directly before the LF belongs to the line end: "cr", CR, CR, LF keeps its
    // first CR, and the CR inside "lone\rcr" stays too. The last line counts although it has no
    // line end.
    drive.WriteFile("words.dat", "one\r\ntwo\n\r\n\nlone\rcr\r\r\nlast");
    const std::vector<std::string> expected = {"one", "two", "", "", "lone\rcr\r", "last"};
    EXPECT_EQ(ReadAllLines("C:\\WORDS.DAT", CFile::modeRead | CFile::typeText), expected);

    // Binary mode takes off the LF alone, so the CR of each CR LF stays in the line.
    const std::vector<std::string> binary = {"one\r", "two", "\r", "", "lone\rcr\r\r", "last"};
    EXPECT_EQ(ReadAllLines("C:\\WORDS.DAT", CFile::modeRead | CFile::typeBinary), binary);
}

TEST_F(StdioFile, LinesOfAnyLengthAcrossBlocks)
{
    const std::string huge(200000, 'w');
    // The CR of the second line's CR LF falls on the last byte of the first 64 KiB block.
    const std::string second(65536 - 4 - 1, 'x');
    drive.WriteFile("long.txt", "abc\n" + second + "\r\n" + huge + "\nend\n");
    const auto lines = ReadAllLines("C:\\long.txt", CFile::modeRead | CFile::typeText);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], second);
    EXPECT_EQ(lines[2], huge);
    EXPECT_EQ(lines[3], "end");
}

TEST_F(StdioFile, EmptyFileHasNoLines)
{
    drive.WriteFile("empty", "");
    EXPECT_TRUE(ReadAllLines("C:\\empty", CFile::modeRead | CFile::typeText).empty());
}

TEST_F(StdioFile, OpenFailsWithoutRaisingAndSaysWhy)
{
    drive.MakeFolder("folder");
    CStdioFile file;
    CFileException error;
    // One CStdioFile is used for all the attempts, so a failed Open must leave it closed and ready
    // for another.
    EXPECT_FALSE(file.Open("C:\\missing.dat", CFile::modeRead | CFile::typeText, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, "C:\\missing.dat");
    EXPECT_FALSE(file.Open("C:\\folder", CFile::modeRead | CFile::typeText, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(file.Open("C:\\folder", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    EXPECT_FALSE(file.Open("C:\\no\\such\\folder\\file", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open("Q:\\unmapped", CFile::modeRead));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(StdioFile, TextModeWritesCrLfAndCreateEmptiesTheFile)
{
    // The old text has 26 bytes and the new one 14, so anything not cut off by modeCreate would
    // show as a tail.
    drive.WriteFile("out.tmp", "old content that is longer");
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open("C:\\OUT.TMP", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        file.WriteString("KEYPAD");
        file.WriteString("\n");
        file.WriteString("A\nB\n");
        file.Close();
    }
    EXPECT_EQ(drive.ReadFile("out.tmp"), "KEYPAD\r\nA\r\nB\r\n");

    CStdioFile binary;
    // Without typeText the file is binary, and the LF is written as it stands.
    ASSERT_TRUE(binary.Open("C:\\out.tmp", CFile::modeCreate | CFile::modeWrite));
    binary.WriteString("x\n");
    binary.Close();
    EXPECT_EQ(drive.ReadFile("out.tmp"), "x\n");
}

TEST_F(StdioFile, LargeWritesArriveWhole)
{
    std::string expected;
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open("C:\\big.tmp", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        for (int i = 0; i < 30000; ++i) {
            file.WriteString("ABCDEFGHIJ\n");
            expected += "ABCDEFGHIJ\r\n";
        }
    }  // the destructor closes
    // 30000 lines of 12 bytes make 360000 bytes on disk, enough to show a loss or a repeat where
    // buffered pieces meet.
    EXPECT_EQ(drive.ReadFile("big.tmp"), expected);
}

TEST_F(StdioFile, AFullDiskRaisesOnFlushAndOnClose)
{
    // /dev/full can be opened, but writing to it fails with "no space left". The short WriteString
    // stays in the buffer and succeeds, so the error first shows at Flush.
    ASSERT_EQ(symlink("/dev/full", drive.HostPath("full.tmp").c_str()), 0);
    CStdioFile file;
    ASSERT_TRUE(file.Open("C:\\full.tmp", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    file.WriteString("WORD\n");
    try {
        file.Flush();
        FAIL() << "Flush did not raise";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_strFileName, "C:\\full.tmp");
    }
    // New text gives Close something to write, so it fails as well; the file must count as closed
    // even then.
    file.WriteString("WORD\n");
    EXPECT_THROW(file.Close(), CFileException);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(StdioFile, InjectedFaultsFailEachStep)
{
    struct Case {
        FileOperation operation;
        bool openFails;
    } const cases[] = {
        {FileOperation::open, true},
        {FileOperation::write, false},
        {FileOperation::flush, false},
        {FileOperation::close, false},
    };
    for (const auto& c : cases) {
        // The hook answers an errno value to fail the operation, or 0 to let it go on. EIO is
        // reported as hardIO.
        winlite::dos::SetFileFaultHookForTesting([&](FileOperation operation, const std::string&) { return operation == c.operation ? EIO : 0; });
        CStdioFile file;
        const BOOL opened = file.Open("C:\\fault.tmp", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        EXPECT_EQ(opened == FALSE, c.openFails) << static_cast<int>(c.operation);
        if (!opened)
            continue;
        file.WriteString("WORD\n");
        bool raised = false;
        // A write or flush fault is raised by Flush at the latest, and Close is then skipped; a
        // close fault passes Flush and is raised by Close.
        try {
            file.Flush();
            file.Close();
        } catch (const CFileException& e) {
            raised = true;
            EXPECT_EQ(e.m_cause, CFileException::hardIO);
        }
        EXPECT_TRUE(raised) << static_cast<int>(c.operation);
    }
}

TEST_F(StdioFile, DestructorSwallowsAFailingClose)
{
    // The file is destroyed at the end of the inner block, where its close fails. An exception
    // leaving a destructor would normally end the whole program, so it has to be dropped there.
    winlite::dos::SetFileFaultHookForTesting([](FileOperation operation, const std::string&) { return operation == FileOperation::close ? EIO : 0; });
    EXPECT_NO_THROW({
        CStdioFile file;
        ASSERT_TRUE(file.Open("C:\\x.tmp", CFile::modeCreate | CFile::modeWrite));
        file.WriteString("data");
    });
}

}  // namespace
