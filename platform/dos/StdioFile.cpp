/*
 * Puts one read block and one write block between line-wise callers and the descriptor of CFile.
 * The bytes from m_readPos to m_readEnd are read but not yet handed out, and m_writeSize bytes
 * wait to be written. Reading first writes what waits, and writing first moves the file position
 * back over unread bytes, so the two blocks never hold data at the same time. Closing writes the
 * rest; aborting drops it.
 */
#include "dos/StdioFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

CStdioFile::CStdioFile() = default;

CStdioFile::~CStdioFile()
{
    try {
        Close();
    } catch (const CFileException&) {
        // A destructor cannot report; Close has closed the file regardless.
    }
}

BOOL CStdioFile::Open(const char* dosPath, UINT openFlags, CFileException* error)
{
    if (IsOpen()) {
        try {
            Close();
        } catch (const CFileException&) {
        }
    }
    m_readPos = m_readEnd = 0;
    m_writeSize = 0;
    if (!CFile::Open(dosPath, openFlags, error))
        return FALSE;
    m_text = (openFlags & typeText) != 0;
    return TRUE;
}

// Overwrites the block, so it may be called only when all of it has been used. The block is
// allocated at the first read.
bool CStdioFile::FillReadBuffer()
{
    if (!m_readBuffer)
        m_readBuffer = std::make_unique<char[]>(kBufferSize);
    const UINT got = Read(m_readBuffer.get(), kBufferSize);
    m_readPos = 0;
    m_readEnd = got;
    return got > 0;
}

BOOL CStdioFile::ReadString(CString& line)
{
    std::string_view text;
    if (!ReadLine(text)) {
        line.Empty();
        return FALSE;
    }
    line.Assign(text.data(), static_cast<int>(text.size()));
    return TRUE;
}

BOOL CStdioFile::ReadLine(std::string_view& line)
{
    line = {};
    if (!IsOpen())
        return FALSE;
    // Waiting data goes out first, so that reading continues behind it.
    if (m_writeSize > 0)
        WriteBuffered();
    m_longLine.clear();
    // Tells a last line without a line end from the end of the file: "A\nB" gives "A", "B" and
    // then FALSE.
    bool readAnything = false;
    for (;;) {
        if (m_readPos == m_readEnd && !FillReadBuffer()) {
            line = m_longLine;  // a last line without a line end
            return readAnything ? TRUE : FALSE;
        }
        const char* start = m_readBuffer.get() + m_readPos;
        const std::size_t available = m_readEnd - m_readPos;
        readAnything = true;
        const auto* lineEnd = static_cast<const char*>(std::memchr(start, '\n', available));
        if (!lineEnd) {
            // The next fill overwrites the block, so the start of the line is saved here.
            m_longLine.append(start, available);
            m_readPos = m_readEnd;
            continue;
        }
        auto length = static_cast<std::size_t>(lineEnd - start);
        m_readPos += length + 1;
        // Text mode reads CR LF as LF.
        if (m_longLine.empty()) {
            if (m_text && length > 0 && start[length - 1] == '\r')
                --length;
            line = std::string_view(start, length);
            return TRUE;
        }
        m_longLine.append(start, length);
        // The CR may have ended the previous block with the LF opening this one, so the joined
        // line is tested, not the block.
        if (m_text && m_longLine.back() == '\r')
            m_longLine.pop_back();
        line = m_longLine;
        return TRUE;
    }
}

// With 65536 bytes read and 100 handed out, the position moves back by 65436.
void CStdioFile::DropReadAhead()
{
    // Reading ran ahead of the caller; writing goes where the caller stands.
    if (m_readPos < m_readEnd)
        ::lseek(m_hFile, -static_cast<off_t>(m_readEnd - m_readPos), SEEK_CUR);
    m_readPos = m_readEnd = 0;
}

void CStdioFile::AppendToWriteBuffer(const char* data, std::size_t size)
{
    if (!m_writeBuffer)
        m_writeBuffer = std::make_unique<char[]>(kBufferSize);
    while (size > 0) {
        if (m_writeSize == kBufferSize)
            WriteBuffered();
        const std::size_t chunk = std::min(size, kBufferSize - m_writeSize);
        std::memcpy(m_writeBuffer.get() + m_writeSize, data, chunk);
        m_writeSize += chunk;
        data += chunk;
        size -= chunk;
    }
}

void CStdioFile::WriteString(const char* text)
{
    if (!IsOpen())
        Raise(EBADF);
    DropReadAhead();
    std::size_t size = std::strlen(text);
    if (!m_text) {
        AppendToWriteBuffer(text, size);
        return;
    }
    while (size > 0) {
        // "A\nB" is appended in three parts: "A", CR LF and "B".
        const auto* lineEnd = static_cast<const char*>(std::memchr(text, '\n', size));
        const std::size_t chunk = lineEnd ? static_cast<std::size_t>(lineEnd - text) : size;
        AppendToWriteBuffer(text, chunk);
        if (!lineEnd)
            break;
        AppendToWriteBuffer("\r\n", 2);
        text += chunk + 1;
        size -= chunk + 1;
    }
}

// The count is cleared before Write, which may raise; a later Close then does not write the same
// block again.
void CStdioFile::WriteBuffered()
{
    const std::size_t size = m_writeSize;
    m_writeSize = 0;  // what cannot be written is lost, as on a full disk
    if (size > 0)
        Write(m_writeBuffer.get(), static_cast<UINT>(size));
}

void CStdioFile::Flush()
{
    if (!IsOpen())
        return;
    WriteBuffered();
    CFile::Flush();
}

void CStdioFile::Close()
{
    if (!IsOpen())
        return;
    int error = 0;
    try {
        WriteBuffered();
    } catch (const CFileException& e) {
        // The error is kept until the descriptor is closed, and it takes precedence over an error
        // from closing.
        error = static_cast<int>(e.m_lOsError);
    }
    m_readPos = m_readEnd = 0;
    const int closeError = CloseDescriptor();
    if (error == 0)
        error = closeError;
    if (error != 0)
        Raise(error);
}

void CStdioFile::Abort() noexcept
{
    m_writeSize = 0;
    m_readPos = m_readEnd = 0;
    CFile::Abort();
}
