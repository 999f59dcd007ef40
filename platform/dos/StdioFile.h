#pragma once
// Files in the framework's manner: CFile's open flags, CFileException and the line-oriented
// CStdioFile, on DOS paths.
//
// In text mode (typeText) a CR LF pair reads as LF and each LF written becomes CR LF, as on
// the old platform. Data is read and written in large blocks.

#include "base/CString.h"
#include "base/Types.h"

#include <memory>
#include <string>
#include <string_view>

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
    LONG m_lOsError = -1;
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

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile() = default;
};

class CStdioFile : public CFile {
public:
    CStdioFile();
    ~CStdioFile() override;  // closes a file still open, without raising

    // Opens a file; FALSE (with the reason in *error when given) when it cannot be opened.
    // Raises nothing. modeCreate empties an existing file unless modeNoTruncate is given. A
    // folder cannot be opened.
    BOOL Open(const char* dosPath, UINT openFlags, CFileException* error = nullptr);
    BOOL IsOpen() const noexcept { return m_fd >= 0; }
    const CString& GetFilePath() const noexcept { return m_dosPath; }

    // The next line without its line end, of any length; FALSE at the end of the file. A last
    // line without a line end is read like any other. Raises CFileException on a read error.
    BOOL ReadString(CString& line);
    // The same line as a view into the file's buffer, valid until the next read: for readers
    // of large files that need not keep every line.
    BOOL ReadLine(std::string_view& line);
    // Raises CFileException when the data cannot be written; written data may wait in the
    // buffer until Flush or Close.
    void WriteString(const char* text);
    // Hands buffered data to the system and waits until it is on disk.
    void Flush();
    // Writes what is buffered and closes the file; raises CFileException when that fails. The
    // file is closed afterwards either way.
    void Close();

private:
    bool FillReadBuffer();
    void AppendToWriteBuffer(const char* data, std::size_t size);
    void WriteBuffered();
    void DropReadAhead();
    [[noreturn]] void Raise(int errnoValue) const;

    static constexpr std::size_t kBufferSize = 64 * 1024;

    int m_fd = -1;
    bool m_text = false;
    CString m_dosPath;
    std::string m_hostPath;
    std::unique_ptr<char[]> m_readBuffer;
    std::string m_longLine;  // a line that runs over the end of a block
    std::size_t m_readPos = 0;
    std::size_t m_readEnd = 0;
    std::unique_ptr<char[]> m_writeBuffer;
    std::size_t m_writeSize = 0;
};
