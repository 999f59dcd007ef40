/*
 * Runs the library's copy, handle and name calls on files of a temporary drive and checks the
 * count or error answered, with the bytes, mode bits and records left behind. Many tests go
 * through the fixture's Copy, whose -101 and -102 stand for a failed open, so an expected LZERROR
 * code proves that the copy itself failed. Write and read failures are tried with a plain and a
 * compressed source. They come from a fault hook, which the fixture clears after each test, or
 * from a child process under a real limit.
 */
#include "LzFixture.h"
#include "SzddBuilder.h"
#include "lz/testing/ByteStrings.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

namespace {

using winlite::dos::FileOperation;
using winlite::lz::testing::LiteralSzddFile;
using winlite::lz::testing::LzFixture;
using winlite::lz::testing::LzStream;
using winlite::lz::testing::RandomBytes;
using winlite::lz::testing::SzddFile;

// The mask keeps the set-id and sticky bits beside the permission bits, so a set-user-id bit that
// survived a copy would show. When stat fails the test is marked failed and the zeroed record
// gives 0.
mode_t ModeOf(const std::string& hostPath)
{
    struct stat info {};
    EXPECT_EQ(stat(hostPath.c_str(), &info), 0) << hostPath;
    return info.st_mode & 07777;
}

using LzCopy = LzFixture;

TEST_F(LzCopy, PlainFilesAreCopiedByteForByte)
{
    // The count of 8 takes the magic's bytes as they are, without looking for a terminator.
    const std::string magic(reinterpret_cast<const char*>(winlite::lz::kSzddMagic.data()), 8);
    const std::string cases[] = {
        "",
        "x",
        "fourteen bytes",
        magic.substr(0, 7),            // the magic's start only
        "SZDD but no more",
        RandomBytes(3 * 1024 * 1024 + 3, 1),  // more than a block
    };
    // All rounds use the same two names, so each copy also has to replace the result of the round
    // before.
    for (const auto& content : cases) {
        drive.WriteFile("setup/plain.dat", content);
        EXPECT_EQ(Copy("C:\\SETUP\\PLAIN.DAT", "C:\\PLAIN.DAT"), static_cast<LONG>(content.size()));
        EXPECT_EQ(drive.ReadFile("PLAIN.DAT"), content) << content.size();
    }
}

TEST_F(LzCopy, CompressedFilesAreExpanded)
{
    const std::string original = RandomBytes(1024 * 1024 + 17, 2);
    drive.WriteFile("big.da_", LiteralSzddFile(original, 'T'));
    EXPECT_EQ(Copy("C:\\BIG.DA_", "C:\\BIG.DAT"), static_cast<LONG>(original.size()));
    EXPECT_EQ(drive.ReadFile("BIG.DAT"), original);

    // Matches.
    drive.WriteFile("run.tx_", SzddFile(LzStream().Literals("ab").Match(4080, 18).Bytes(), 20));
    // The ring is first written at 4080, so "ab" lands at 4080 and 4081. The match of 18 from 4080
    // soon reads bytes it has itself just written and goes on repeating "ab": 2 + 18 = 20 bytes.
    EXPECT_EQ(Copy("C:\\RUN.TX_", "C:\\RUN.TXT"), 20);
    EXPECT_EQ(drive.ReadFile("RUN.TXT"), "abababababababababab");
}

TEST_F(LzCopy, TheDestinationIsCreatedEmptyAndReplacesAnOldFile)
{
    drive.WriteFile("short.txt", "new");
    drive.WriteFile("dest.txt", "an old and much longer content");
    // The old content has 30 bytes and the new one 3; a destination opened without being emptied
    // would keep 27 old bytes behind "new".
    EXPECT_EQ(Copy("C:\\SHORT.TXT", "C:\\DEST.TXT"), 3);
    EXPECT_EQ(drive.ReadFile("dest.txt"), "new");
}

TEST_F(LzCopy, TheDestinationKeepsTheSourcesPermissionBitsLessTheUmask)
{
    // The expected bits are the source's lower nine less those in the umask: 0755 under 077 gives
    // 0700. The case of 0444 shows that a destination can end up read-only and still receive its
    // content.
    struct Case {
        mode_t source;
        mode_t umask;
        mode_t expected;
        bool compressed;
    } const cases[] = {
        {0755, 022, 0755, false},
        {0755, 077, 0700, true},
        {0640, 022, 0640, false},
        {04755, 022, 0755, true},  // never set-user-id
        {0444, 002, 0444, false},
    };
    for (const auto& c : cases) {
        const std::string source = c.compressed ? "prog_" : "prog";
        drive.WriteFile(source, c.compressed ? LiteralSzddFile("#!/bin/sh\n") : "#!/bin/sh\n");
        ASSERT_EQ(chmod(drive.HostPath(source).c_str(), c.source), 0);
        // Each case needs a new file, or bits left by the case before could pass for the right
        // ones. In the first round there is nothing to remove, and the failure is ignored.
        unlink(drive.HostPath("installed").c_str());
        // The umask belongs to the whole process, so it is changed just around the copy and put
        // back before any check.
        const mode_t saved = umask(c.umask);
        const LONG result = Copy(("C:\\" + source).c_str(), "C:\\installed");
        umask(saved);
        // The script line has 10 bytes, and the compressed source answers its expanded size too.
        EXPECT_EQ(result, 10);
        EXPECT_EQ(ModeOf(drive.HostPath("installed")), c.expected) << std::oct << c.source << " " << c.umask;
    }
}

TEST_F(LzCopy, TwoGibibytesAndMoreAnswerTheLargestCount)
{
    // The size is 2147483658, past the 2147483647 that the result can hold, so the count has to
    // stop at the largest value and not wrap to a negative one, which would read as an error. The
    // off_t makes the shift 64 bits wide.
    const int fd = open(drive.HostPath("huge.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t{1} << 31) + 10), 0);  // a hole: no disk taken
    close(fd);
    // Taken before the copy for comparison: run as root, a copy that set the source's bits here
    // would change the device for the whole machine.
    const mode_t nullMode = ModeOf("/dev/null");
    EXPECT_EQ(Copy("C:\\HUGE.BIN", "Z:\\DEV\\NULL"), 0x7FFFFFFF);
    EXPECT_EQ(ModeOf("/dev/null"), nullMode);  // a device keeps its own bits
}

TEST_F(LzCopy, AFullDiskIsAWriteFailureNotDamage)
{
    // The hook answers an errno to make an operation fail, or 0 to let it go on. Matching the path
    // of OUT leaves the writing of the two source files alone.
    winlite::dos::SetFileFaultHookForTesting([&](FileOperation operation, const std::string& path) {
        return operation == FileOperation::write && path == drive.HostPath("OUT") ? ENOSPC : 0;
    });
    drive.WriteFile("plain", RandomBytes(100000, 3));
    drive.WriteFile("packed_", LiteralSzddFile(RandomBytes(100000, 4)));
    EXPECT_EQ(Copy("C:\\plain", "C:\\OUT"), LZERROR_WRITE);
    EXPECT_EQ(Copy("C:\\packed_", "C:\\OUT"), LZERROR_WRITE);
}

// Runs `body` in a child process and answers its exit status, or -1.
int InChild(const std::function<int()>& body)
{
    // Mounts, limits and signal settings made in the child end with it. A failed expectation in
    // there would not reach the parent's test result, so the body has to report through its exit
    // status.
    const pid_t child = fork();
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or be flushed twice.
    if (child == 0)
        _exit(body());
    int status = 0;
    // The fork is checked first because waitpid with -1 would wait for any child. A child killed
    // by a signal also gives -1, which no exit status can equal.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Differs from the 0 and 1 of copyBoth and from InChild's -1, so a mount that was refused is not
// taken for a copy that went wrong.
constexpr int kCannotMount = 77;

TEST_F(LzCopy, ARealFullDiskIsAWriteFailure)
{
    drive.MakeFolder("small");
    drive.WriteFile("plain", RandomBytes(1024 * 1024, 6));
    drive.WriteFile("packed_", LiteralSzddFile(RandomBytes(1024 * 1024, 7)));
    // Answers 0 when both copies fail as they should. Each would write 1 MiB where 64 KiB fit, and
    // the partial first file is removed so that the second copy starts with the space free again.
    const auto copyBoth = [&] {
        const bool plainFails = Copy("C:\\plain", "C:\\SMALL\\PLAIN") == LZERROR_WRITE;
        unlink(drive.HostPath("small/PLAIN").c_str());
        const bool packedFails = Copy("C:\\packed_", "C:\\SMALL\\PACKED") == LZERROR_WRITE;
        return plainFails && packedFails ? 0 : 1;
    };
    // A file system of 64 KiB, in a mount namespace of the child's own.
    const int onTmpfs = InChild([&] {
        // The mounts are made private before the tmpfs is added, since a shared mount would carry
        // it back to the parent's namespace. All of this needs privileges that the test run may
        // lack.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", drive.HostPath("small").c_str(), "tmpfs", 0, "size=64k") != 0)
            return kCannotMount;
        return copyBoth();
    });
    // Without the right to mount, this half is passed over; the file size limit below needs no
    // privilege and is checked regardless.
    if (onTmpfs != kCannotMount) {
        EXPECT_EQ(onTmpfs, 0) << "on a small tmpfs";
    }
    // A limit on the size of the files that the child writes.
    const int underLimit = InChild([&] {
        // By default SIGXFSZ ends the process at the limit, and InChild would answer -1. Ignored,
        // it lets the write fail with EFBIG, which the copy can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        return copyBoth();
    });
    EXPECT_EQ(underLimit, 0) << "under a file size limit";
}

TEST_F(LzCopy, AnUnreadableSourceIsAReadFailure)
{
    // Every read fails, whatever the path, while opening still works: a failed open would make
    // Copy answer -101 or -102.
    winlite::dos::SetFileFaultHookForTesting([](FileOperation operation, const std::string&) { return operation == FileOperation::read ? EIO : 0; });
    drive.WriteFile("plain", "data");
    drive.WriteFile("packed_", LiteralSzddFile("data"));
    EXPECT_EQ(Copy("C:\\plain", "C:\\OUT"), LZERROR_READ);
    EXPECT_EQ(Copy("C:\\packed_", "C:\\OUT"), LZERROR_READ);
}

using LzHandles = LzFixture;

TEST_F(LzHandles, StaleForeignAndWrongWayHandlesAreRefused)
{
    drive.WriteFile("in.txt", "data");
    OFSTRUCT of;
    const HFILE in = LZOpenFile("C:\\IN.TXT", &of, OF_READ);
    const HFILE out = LZOpenFile("C:\\OUT.TXT", &of, OF_CREATE);
    ASSERT_NE(in, HFILE_ERROR);
    ASSERT_NE(out, HFILE_ERROR);
    // Both handles are wrong here, as `in` cannot be written either; the answer shows that the
    // source is judged first.
    EXPECT_EQ(CopyLZFile(out, in), LZERROR_BADINHANDLE);  // the destination cannot be read
    const HFILE readOnly = LZOpenFile("C:\\IN.TXT", &of, OF_READ);
    EXPECT_EQ(CopyLZFile(in, readOnly), LZERROR_BADOUTHANDLE);
    // A handle open both ways passes as source and as destination, so what is refused here is
    // their being the same handle.
    const HFILE both = LZOpenFile("C:\\IN.TXT", &of, OF_READWRITE);
    EXPECT_EQ(CopyLZFile(both, both), LZERROR_BADVALUE);
    for (const HFILE foreign : {-1, 0, 1, 3, 4096, 0x10000 + 77, 0x7FFFFFFF})
        EXPECT_EQ(CopyLZFile(foreign, out), LZERROR_BADINHANDLE) << foreign;

    LZClose(in);
    LZClose(in);      // twice: ignored
    LZClose(123456);  // never a handle: ignored
    // A new handle must differ in number even in a reused slot. Otherwise the stale `in` would
    // quietly reach the newly opened file in the copy below.
    const HFILE reused = LZOpenFile("C:\\IN.TXT", &of, OF_READ);  // may take the old slot
    EXPECT_NE(reused, in);
    EXPECT_EQ(CopyLZFile(in, out), LZERROR_BADINHANDLE);
    // The refused copies have left `out` usable, and the four bytes of "data" go through.
    EXPECT_EQ(CopyLZFile(reused, out), 4);
    // The fixture expects no open handle at the end, so the ones opened just to be refused are
    // closed too.
    for (const HFILE handle : {reused, out, readOnly, both})
        LZClose(handle);
}

TEST_F(LzHandles, OpenFillsTheRecordAndCutsALongPath)
{
    OFSTRUCT of;
    // The fill makes a field that the call did not write stand out. Even a failed open has to set
    // the size, the error (2, file not found) and the path.
    std::memset(&of, 0xCD, sizeof of);
    EXPECT_EQ(LZOpenFile("C:\\MISSING.TXT", &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.cBytes, 136);
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_STREQ(of.szPathName, "C:\\MISSING.TXT");

    // OF_CREATE makes a file but not the folders above it.
    EXPECT_EQ(LZOpenFile("C:\\NO\\SUCH\\FOLDER.TXT", &of, OF_CREATE), HFILE_ERROR);
    EXPECT_NE(of.nErrCode, 0);

    // A path longer than the record's field is cut to 127 characters, and nothing after the
    // record is touched.
    struct {
        OFSTRUCT of;
        char after[16];
    } guarded;
    std::memset(&guarded, 0xCD, sizeof guarded);
    const std::string name(150, 'n');
    drive.WriteFile(name.substr(0, 100), "x");
    // The path has 3 + 100 + 4 + 100 = 207 characters, so the record is cut while the open must
    // use it whole. Its first part names a plain file, not a folder, so ".." has to be resolved in
    // the text; the host would refuse to walk through it.
    const std::string path = "C:\\" + name.substr(0, 100) + "\\..\\" + name.substr(0, 100);
    const HFILE file = LZOpenFile(path.c_str(), &guarded.of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(guarded.of.nErrCode, 0);
    EXPECT_EQ(std::string(guarded.of.szPathName), path.substr(0, 127));
    for (char byte : guarded.after)
        EXPECT_EQ(static_cast<unsigned char>(byte), 0xCD);
    LZClose(file);

    EXPECT_EQ(LZOpenFile("C:\\X", &of, 0x4000), HFILE_ERROR);  // a style the library lacks
    EXPECT_EQ(LZOpenFile(nullptr, &of, OF_READ), HFILE_ERROR);
}

using LzLibrary = LzFixture;

TEST_F(LzLibrary, StartAndDoneNestAndCopyWorksEitherWay)
{
    drive.WriteFile("a_", LiteralSzddFile("expanded"));
    EXPECT_EQ(Copy("C:\\a_", "C:\\a"), 8);  // without LZStart
    EXPECT_NE(LZStart(), 0);
    EXPECT_NE(LZStart(), 0);
    EXPECT_EQ(winlite::lz::StartDepthForTesting(), 2);
    EXPECT_EQ(Copy("C:\\a_", "C:\\a"), 8);
    LZDone();
    LZDone();
    // The depth stays at 0 rather than going to -1, which would leave the next LZStart uncounted.
    LZDone();  // one too many: ignored
    EXPECT_EQ(winlite::lz::StartDepthForTesting(), 0);

    // A failed start must not raise the depth, as no LZDone is owed for it. The fixture does not
    // reset this switch, so the test turns it off itself.
    winlite::lz::SetStartFailsForTesting(true);
    EXPECT_EQ(LZStart(), 0);
    winlite::lz::SetStartFailsForTesting(false);
    EXPECT_EQ(winlite::lz::StartDepthForTesting(), 0);
}

using LzExpandedName = LzFixture;

TEST_F(LzExpandedName, FollowsTheRecordedCharacterInTheNamesCase)
{
    // The header's character replaces the final underscore in the case of the name asked for, and
    // a zero character just drops it. A name without the underscore, a plain file, a header cut at
    // 9 bytes and a missing file leave the name as it was. A backslash has no case and is taken as
    // recorded.
    struct Case {
        const char* file;  // on C:, relative to the root
        std::string content;
        const char* asked;
        const char* expected;
    } const cases[] = {
        {"DIALWD.EX_", LiteralSzddFile("x", 'E'), "C:\\DIALWD.EX_", "C:\\DIALWD.EXE"},
        {"SMALL.EX_", LiteralSzddFile("x", 'e'), "C:\\SMALL.EX_", "C:\\SMALL.EXE"},
        {"lower.ex_", LiteralSzddFile("x", 'E'), "C:\\lower.ex_", "C:\\lower.exe"},
        {"Mixed.Tx_", LiteralSzddFile("x", 't'), "C:\\Mixed.Tx_", "C:\\Mixed.Txt"},
        {"a.txt_", LiteralSzddFile("x", '\0'), "C:\\a.txt_", "C:\\a.txt"},
        {"NOTEND.EXE", LiteralSzddFile("x", 'E'), "C:\\NOTEND.EXE", "C:\\NOTEND.EXE"},
        {"PLAIN.TX_", "not compressed", "C:\\PLAIN.TX_", "C:\\PLAIN.TX_"},
        {"CUT.TX_", LiteralSzddFile("x", 'T').substr(0, 9), "C:\\CUT.TX_", "C:\\CUT.TX_"},
        {"MISSING.TX_", "", "C:\\NOSUCH.TX_", "C:\\NOSUCH.TX_"},
        {"slash.tx_", LiteralSzddFile("x", '\\'), "C:\\slash.tx_", "C:\\slash.tx\\"},
    };
    for (const auto& c : cases) {
        drive.WriteFile(c.file, c.content);
        char buffer[MAX_PATH];
        // The string comparison can then succeed only if the call wrote its own terminator.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_NE(GetExpandedName(c.asked, buffer), 0) << c.asked;
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST_F(LzExpandedName, ABareNameIsLookedUpInTheProgramsFolder)
{
    // The fixture places the program in C:\SETUP. Had the plain file at the root been read, the
    // name would have come back unchanged, so the expanded name tells which file was used.
    drive.WriteFile("setup/DIALWD.EX_", LiteralSzddFile("x", 'E'));
    drive.WriteFile("DIALWD.EX_", "a plain file at the root, which is not the one meant");
    char buffer[MAX_PATH];
    ASSERT_NE(GetExpandedName("DIALWD.EX_", buffer), 0);
    EXPECT_STREQ(buffer, "DIALWD.EXE");
    ASSERT_NE(GetExpandedName("dialwd.ex_", buffer), 0);  // found whatever the case
    EXPECT_STREQ(buffer, "dialwd.exe");
}

TEST_F(LzExpandedName, ANameThatDoesNotFitAnswersZeroWithoutOverrun)
{
    struct {
        char buffer[MAX_PATH];
        char after[16];
    } guarded;
    std::memset(&guarded, '#', sizeof guarded);
    // MAX_PATH - 1 characters and the terminator fill the buffer exactly; one character more
    // leaves no room for the terminator.
    const std::string fits(MAX_PATH - 1, 'f');
    EXPECT_NE(GetExpandedName(fits.c_str(), guarded.buffer), 0);
    EXPECT_EQ(std::string(guarded.buffer), fits);

    const std::string tooLong(MAX_PATH, 'l');
    EXPECT_EQ(GetExpandedName(tooLong.c_str(), guarded.buffer), 0);
    // The call before left a long name here, so the empty string shows that a refusal clears the
    // buffer.
    EXPECT_STREQ(guarded.buffer, "");
    EXPECT_EQ(std::string(guarded.after, sizeof guarded.after), std::string(16, '#'));
    EXPECT_EQ(GetExpandedName(nullptr, guarded.buffer), 0);
}

}  // namespace

namespace {

using LzStatedLength = LzFixture;

// A valid file whose header states another length than its data gives: damage, never a
// shorter or longer copy reported as a success.
TEST_F(LzStatedLength, ALengthOtherThanTheDatasIsDamage)
{
    const std::string text = "a valid file of some forty-odd bytes, made well.";
    const auto withLength = [&](std::uint32_t length) {
        std::string file = LiteralSzddFile(text);
        // The length sits in bytes 10 to 13 of the header, lowest byte first: 49 becomes 0x31, 0,
        // 0, 0.
        for (int i = 0; i < 4; ++i)
            file[10 + i] = static_cast<char>(length >> (8 * i));
        return file;
    };
    const struct {
        const char* name;
        std::uint32_t length;
        LONG result;
    } cases[] = {
        {"the length of its data", static_cast<std::uint32_t>(text.size()), static_cast<LONG>(text.size())},
        {"a length of 10", 10, LZERROR_READ},
        {"one byte short of the data", static_cast<std::uint32_t>(text.size() - 1), LZERROR_READ},
        {"one byte past the data", static_cast<std::uint32_t>(text.size() + 1), LZERROR_READ},
        {"a length of 0", 0, LZERROR_READ},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drive.WriteFile("stated.tx_", withLength(c.length));
        EXPECT_EQ(Copy("C:\\STATED.TX_", "C:\\STATED.TXT"), c.result);
    }
    // A match that runs past the stated length is damage too.
    drive.WriteFile("run.tx_", SzddFile(LzStream().Literals("ab").Match(4080, 18).Bytes(), 12));
    // The two literals and ten bytes of the match reach the stated 12; the other eight would go
    // past it.
    EXPECT_EQ(Copy("C:\\RUN.TX_", "C:\\RUN.TXT"), LZERROR_READ);
}

using LzWrites = LzFixture;

// The close and the permission bits of a destination are writes of it, checked as the blocks are.
TEST_F(LzWrites, AFailingCloseOrPermissionChangeIsAWriteFailure)
{
    drive.WriteFile("plain", RandomBytes(300000, 5));
    drive.WriteFile("packed_", LiteralSzddFile(RandomBytes(300000, 6)));
    for (const char* source : {"C:\\plain", "C:\\packed_"}) {
        SCOPED_TRACE(source);
        for (const FileOperation failing : {FileOperation::close, FileOperation::permissions}) {
            // The hook refers to this round's `failing`, so each round installs its own before it
            // opens OUT.
            winlite::dos::SetFileFaultHookForTesting([&](FileOperation operation, const std::string& path) {
                return operation == failing && path == drive.HostPath("OUT") ? EIO : 0;
            });
            OFSTRUCT of{};
            const HFILE in = LZOpenFile(source, &of, OF_READ);
            const HFILE out = LZOpenFile("C:\\OUT", &of, OF_CREATE);
            const LONG copied = CopyLZFile(in, out);
            LZClose(in);
            // Copy would not do here: it closes with LZClose and passes no close result on, while
            // LZCloseFile answers whether the close worked.
            const LONG closed = LZCloseFile(out);
            // The bits are set within CopyLZFile, so their failure is the copy's result and the
            // close then succeeds. A failing close comes after a full count has been answered, and
            // the close call is the one place to learn of it.
            if (failing == FileOperation::close) {
                EXPECT_EQ(copied, 300000);
                EXPECT_EQ(closed, LZERROR_WRITE);
            } else {
                EXPECT_EQ(copied, LZERROR_WRITE);
                EXPECT_EQ(closed, 0);
            }
            EXPECT_EQ(LZCloseFile(out), LZERROR_BADOUTHANDLE) << "the handle is closed either way";
        }
    }
}

using LzProgress = LzFixture;

TEST_F(LzProgress, TheCallbackIsHeardThroughoutALongCopyAndNotOnceCleared)
{
    drive.WriteFile("plain", RandomBytes(20 << 20, 7));  // some pieces of the kernel's copy
    drive.WriteFile("packed_", LiteralSzddFile(RandomBytes(3 << 20, 8)));
    int calls = 0;
    LZSetProgressCallback([&] { ++calls; });
    EXPECT_EQ(Copy("C:\\plain", "C:\\OUT"), 20 << 20);
    // A lower bound, since the number of pieces is the copy's own affair.
    EXPECT_GE(calls, 3);
    calls = 0;
    EXPECT_EQ(Copy("C:\\packed_", "C:\\OUT"), 3 << 20);
    EXPECT_GE(calls, 10) << "after each block of the compressed data";
    // The callback holds a reference to the local `calls` and the fixture does not clear it, so it
    // must be gone before the test returns.
    LZSetProgressCallback({});
    calls = 0;
    EXPECT_EQ(Copy("C:\\packed_", "C:\\OUT"), 3 << 20);
    EXPECT_EQ(calls, 0);
}

}  // namespace
