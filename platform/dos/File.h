#pragma once
// Binary files in the framework's manner: CFile and CFileException, on DOS paths.
//
// Every operation that fails raises CFileException, except Open, which answers FALSE, and
// Abort and the destructor, which cannot report. Each operation first asks the file-fault hook
// of dos/FileFaults.h, so that tests can make it fail.

#include "base/CString.h"
#include "base/Types.h"

#include <cstdint>
#include <string>

class CFileException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException() = default;
    CFileException(int cause, LONG osError, const CString& fileName);

    // The cause that an errno value stands for.
    static int CauseFromErrno(int errnoValue);

    int m_cause = none;
    LONG m_lOsError = -1;  // the errno value
    CString m_strFileName;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens the file; raises CFileException when it cannot be opened.
    CFile(const char* dosPath, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();  // closes a file still open, without raising

    // Opens a file; FALSE (with the reason in *error when given) when it cannot be opened.
    // Raises nothing. modeCreate empties an existing file unless modeNoTruncate is given, and
    // makes a new one with the permissions 0666 less the umask. A folder cannot be opened.
    virtual BOOL Open(const char* dosPath, UINT openFlags, CFileException* error = nullptr);
    // The same for a host path, for tools that work with the host's own file names; the host
    // path is also the file path of messages.
    BOOL OpenHostPath(const std::string& hostPath, UINT openFlags, CFileException* error = nullptr);
    BOOL IsOpen() const noexcept { return m_hFile != hFileNull; }
    const CString& GetFilePath() const noexcept { return m_strFilePath; }
    // The host path that the DOS path was resolved to when the file was opened.
    const std::string& GetHostPath() const noexcept { return m_hostPath; }

    // Reads up to count bytes and answers how many were read: fewer only at the end of the
    // file (0 there) or from a pipe.
    virtual UINT Read(void* buffer, UINT count);
    // Writes all count bytes; a disk that takes fewer raises diskFull.
    virtual void Write(const void* buffer, UINT count);
    // Moves the file position and answers the new one.
    virtual std::uint64_t Seek(std::int64_t offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    std::uint64_t SeekToEnd() { return Seek(0, end); }
    std::uint64_t GetPosition() const;
    std::uint64_t GetLength() const;
    void SetLength(std::uint64_t length);
    // Waits until what was written is on disk.
    virtual void Flush();
    // Closes the file; raises when the system reports a failure. Closed afterwards either way.
    virtual void Close();
    // Closes the file without raising.
    virtual void Abort() noexcept;

    int m_hFile = hFileNull;  // the host file descriptor

protected:
    [[noreturn]] void Raise(int errnoValue) const;
    // Closes the descriptor; answers the errno value of the failure, or 0.
    int CloseDescriptor() noexcept;

private:
    BOOL OpenResolved(const char* shownPath, std::string hostPath, UINT openFlags, CFileException* error);

    CString m_strFilePath;
    std::string m_hostPath;
};
