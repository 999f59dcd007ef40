#include "dos/StdioFile.h"

#include "dos/Drives.h"
#include "dos/FileFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using winlite::dos::FileOperation;
using winlite::dos::InjectedFileFault;

CFileException::CFileException(int cause, LONG osError, const CString& fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

int CFileException::CauseFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: return badSeek;
    default: return genericException;
    }
}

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
    const auto fail = [&](int errnoValue) {
        if (error)
            *error = CFileException(CFileException::CauseFromErrno(errnoValue), errnoValue, CString(dosPath));
        return FALSE;
    };

    m_dosPath = dosPath;
    m_hostPath = winlite::dos::ToHostPath(dosPath);
    if (m_hostPath.empty())
        return fail(ENOENT);
    if (const int fault = InjectedFileFault(FileOperation::open, m_hostPath))
        return fail(fault);

    int flags = O_CLOEXEC;
    switch (openFlags & 0x3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    if (openFlags & modeCreate)
        flags |= (openFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);

    const int fd = ::open(m_hostPath.c_str(), flags, 0666);
    if (fd < 0)
        return fail(errno);
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    m_fd = fd;
    m_text = (openFlags & typeText) != 0;
    m_readPos = m_readEnd = 0;
    m_writeSize = 0;
    return TRUE;
}

bool CStdioFile::FillReadBuffer()
{
    if (!m_readBuffer)
        m_readBuffer = std::make_unique<char[]>(kBufferSize);
    if (const int fault = InjectedFileFault(FileOperation::read, m_hostPath))
        Raise(fault);
    for (;;) {
        const ssize_t got = ::read(m_fd, m_readBuffer.get(), kBufferSize);
        if (got >= 0) {
            m_readPos = 0;
            m_readEnd = static_cast<std::size_t>(got);
            return got > 0;
        }
        if (errno != EINTR)
            Raise(errno);
    }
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
    if (m_writeSize > 0)
        WriteBuffered();
    m_longLine.clear();
    bool readAnything = false;
    for (;;) {
        if (m_readPos == m_readEnd && !FillReadBuffer()) {
            line = m_longLine;  // a last line without a line end
            return readAnything ? TRUE : FALSE;
        }
        const char* start = m_readBuffer.get() + m_readPos;
        const std::size_t available = m_readEnd - m_readPos;
        readAnything = true;
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', available));
        if (!end) {
            m_longLine.append(start, available);
            m_readPos = m_readEnd;
            continue;
        }
        auto length = static_cast<std::size_t>(end - start);
        m_readPos += length + 1;
        // Text mode reads CR LF as LF.
        if (m_longLine.empty()) {
            if (m_text && length > 0 && start[length - 1] == '\r')
                --length;
            line = std::string_view(start, length);
            return TRUE;
        }
        m_longLine.append(start, length);
        if (m_text && m_longLine.back() == '\r')
            m_longLine.pop_back();
        line = m_longLine;
        return TRUE;
    }
}

void CStdioFile::DropReadAhead()
{
    // Reading ran ahead of the caller; writing goes where the caller stands.
    if (m_readPos < m_readEnd)
        ::lseek(m_fd, -static_cast<off_t>(m_readEnd - m_readPos), SEEK_CUR);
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

void CStdioFile::WriteBuffered()
{
    std::size_t written = 0;
    while (written < m_writeSize) {
        if (const int fault = InjectedFileFault(FileOperation::write, m_hostPath)) {
            m_writeSize = 0;
            Raise(fault);
        }
        const ssize_t done = ::write(m_fd, m_writeBuffer.get() + written, m_writeSize - written);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            m_writeSize = 0;  // what could not be written is lost, as on a full disk
            Raise(error);
        }
        written += static_cast<std::size_t>(done);
    }
    m_writeSize = 0;
}

void CStdioFile::Flush()
{
    if (!IsOpen())
        return;
    WriteBuffered();
    const int fault = InjectedFileFault(FileOperation::flush, m_hostPath);
    if (fault != 0)
        Raise(fault);
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        Raise(errno);  // EINVAL/EROFS: a special file that cannot be synced, nothing to wait for
}

void CStdioFile::Close()
{
    if (!IsOpen())
        return;
    int error = 0;
    try {
        WriteBuffered();
    } catch (const CFileException& e) {
        error = static_cast<int>(e.m_lOsError);
    }
    if (const int fault = InjectedFileFault(FileOperation::close, m_hostPath); fault != 0 && error == 0)
        error = fault;
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    m_readPos = m_readEnd = 0;
    if (error != 0)
        Raise(error);
}

void CStdioFile::Raise(int errnoValue) const
{
    throw CFileException(CFileException::CauseFromErrno(errnoValue), errnoValue, m_dosPath);
}
