/*
 * Checks CFile against real files on a temporary drive: bytes and positions, the cause reported
 * for each kind of failure, and the state left behind. Failures come from the host where it can
 * produce them, and otherwise from a fault hook that is asked before an operation and answers an
 * errno value. Open reports through its exception argument, while the constructor and the other
 * operations throw.
 */
#include "dos/File.h"

#include "dos/FileFaults.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

using winlite::dos::FileOperation;
using winlite::testing::TemporaryDrive;

class File : public testing::Test {
protected:
    // Clearing the hook here also covers tests that stop early at a failed assertion.
    void TearDown() override { winlite::dos::SetFileFaultHookForTesting({}); }
    TemporaryDrive drive;
};

TEST_F(File, WritesReadsAndSeeksBytesUnchanged)
{
    // The explicit length keeps the zero byte inside the string. The literal is split because
    // \xffB would be read as a single hex escape.
    const std::string bytes("A\r\n\0\xff" "B\n", 7);
    {
        CFile file("C:\\DATA.BIN", CFile::modeCreate | CFile::modeReadWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        EXPECT_EQ(file.GetLength(), bytes.size());
        EXPECT_EQ(file.GetPosition(), bytes.size());
        // Two back from position 7 is 5, where the final B and line feed begin.
        EXPECT_EQ(file.Seek(-2, CFile::current), 5u);
        char tail[8] = {};
        EXPECT_EQ(file.Read(tail, sizeof tail), 2u);
        EXPECT_EQ(std::string(tail, 2), "B\n");
        EXPECT_EQ(file.Read(tail, sizeof tail), 0u);  // the end
        file.SetLength(3);
        EXPECT_EQ(file.SeekToEnd(), 3u);
    }  // the destructor closes
    EXPECT_EQ(drive.ReadFile("DATA.BIN"), bytes.substr(0, 3));
}

TEST_F(File, OpenAnswersWhyItFailedAndTheConstructorRaisesIt)
{
    drive.MakeFolder("folder");
    // A POSIX open for reading succeeds on a folder, so the second case does not follow from the
    // host's answer to open alone. A missing parent folder gives the same cause as a missing file,
    // and so does an unmapped drive.
    struct Case {
        const char* path;
        UINT flags;
        int cause;
    } const cases[] = {
        {"C:\\missing.bin", CFile::modeRead, CFileException::fileNotFound},
        {"C:\\folder", CFile::modeRead, CFileException::accessDenied},
        {"C:\\folder", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
        {"C:\\no\\such\\file", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {"Q:\\unmapped", CFile::modeRead, CFileException::fileNotFound},
    };
    for (const auto& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_strFileName, c.path);
        EXPECT_FALSE(file.IsOpen());
        try {
            CFile raising(c.path, c.flags);
            ADD_FAILURE() << c.path << " opened";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.path;
        }
    }
}

TEST_F(File, AFullDiskRaisesDiskFull)
{
    // Linux fails every write to /dev/full with ENOSPC, and the link gives that device a name on
    // drive C:.
    ASSERT_EQ(symlink("/dev/full", drive.HostPath("full.bin").c_str()), 0);
    CFile file("C:\\full.bin", CFile::modeCreate | CFile::modeWrite);
    try {
        file.Write("data", 4);
        FAIL() << "Write did not raise";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_strFileName, "C:\\full.bin");
    }
}

TEST_F(File, InjectedFaultsFailEachOperationAndCloseStillCloses)
{
    drive.WriteFile("x.bin", "abc");
    for (const FileOperation failing : {FileOperation::read, FileOperation::write, FileOperation::flush, FileOperation::close}) {
        // The lambda holds the loop variable by reference, so it is good for this pass only; the
        // next pass installs a new one and TearDown removes the last.
        winlite::dos::SetFileFaultHookForTesting([&](FileOperation operation, const std::string&) { return operation == failing ? EIO : 0; });
        CFile file("C:\\x.bin", CFile::modeReadWrite);
        char buffer[4];
        bool raised = false;
        try {
            // The calls run in this order until the chosen one throws, which skips the rest.
            // Opening is never made to fail, so the file is open at this point in every pass.
            file.Read(buffer, sizeof buffer);
            file.Write("d", 1);
            file.Flush();
            file.Close();
        } catch (const CFileException& e) {
            raised = true;
            EXPECT_EQ(e.m_cause, CFileException::hardIO);
        }
        EXPECT_TRUE(raised) << static_cast<int>(failing);
        // A failed close still gives up the file, so a caller must not try to close it again.
        if (failing == FileOperation::close) {
            EXPECT_FALSE(file.IsOpen());
        }
    }
}

TEST_F(File, OperationsOnAClosedFileRaiseInvalidFile)
{
    CFile file;
    char byte;
    EXPECT_THROW(file.Read(&byte, 1), CFileException);
    EXPECT_THROW(file.Write(&byte, 1), CFileException);
    EXPECT_THROW(file.GetLength(), CFileException);
    // Close and Abort may be called on a file that was never opened, unlike the operations that
    // need one.
    EXPECT_NO_THROW(file.Close());
    EXPECT_NO_THROW(file.Abort());
}

TEST_F(File, ANewFileGetsReadAndWriteLessTheUmask)
{
    // The umask belongs to the whole process, so it is fixed for one creation and put back before
    // anything is asserted. Read and write for all, 0666, less 022 gives 0644.
    const mode_t saved = umask(022);
    CFile("C:\\new.bin", CFile::modeCreate | CFile::modeWrite).Close();
    umask(saved);
    struct stat info {};
    ASSERT_EQ(stat(drive.HostPath("new.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
