#pragma once
// The framework's line-oriented CStdioFile, a CFile with buffered reading and writing.
//
// In text mode (typeText) a CR LF pair reads as LF and each LF written becomes CR LF, as on
// the old platform. Data is read and written in large blocks.

#include "base/CString.h"
#include "base/Types.h"
#include "dos/File.h"

#include <memory>
#include <string>
#include <string_view>

// CFile's own Read and Write go past the line buffers: a file is used either way, not both.
class CStdioFile : public CFile {
public:
    CStdioFile();
    ~CStdioFile() override;  // closes a file still open, without raising

    // Opens a file as CFile::Open does; typeText chooses text mode.
    BOOL Open(const char* dosPath, UINT openFlags, CFileException* error = nullptr) override;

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
    void Flush() override;
    // Writes what is buffered and closes the file; raises CFileException when that fails. The
    // file is closed afterwards either way.
    void Close() override;
    // Closes the file, dropping what is buffered, without raising.
    void Abort() noexcept override;

private:
    bool FillReadBuffer();
    void AppendToWriteBuffer(const char* data, std::size_t size);
    void WriteBuffered();
    void DropReadAhead();

    static constexpr std::size_t kBufferSize = 64 * 1024;

    bool m_text = false;
    std::unique_ptr<char[]> m_readBuffer;
    std::string m_longLine;  // a line that runs over the end of a block
    std::size_t m_readPos = 0;
    std::size_t m_readEnd = 0;
    std::unique_ptr<char[]> m_writeBuffer;
    std::size_t m_writeSize = 0;
};
