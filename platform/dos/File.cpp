/*
 * Implements binary file access on a POSIX descriptor, with errno values turned into framework
 * exceptions. Both ways of opening end in one routine that records the shown path and the host
 * path before anything can fail, so later errors can name the file. Operations on an open file
 * consult the fault hook where one applies, make the system call and pass a failure to a common
 * raising method. Closing goes through one non-throwing routine, and its callers decide whether
 * the error is reported.
 */
#include "dos/File.h"

#include "dos/Drives.h"
#include "dos/FileFaults.h"
#include "dos/FullPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <utility>

using winlite::dos::FileOperation;
using winlite::dos::InjectedFileFault;

CFileException::CFileException(int cause, LONG osError, const CString& fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

// Several errno values share one cause, so the exception keeps the errno value beside it for
// callers that need the exact reason.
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

// Within a constructor the virtual call reaches CFile's own Open, never an override in a derived
// class.
CFile::CFile(const char* dosPath, UINT openFlags)
{
    CFileException error;
    if (!Open(dosPath, openFlags, &error))
        throw error;
}

// The qualified name states what a virtual call would do here anyway: derived parts are already
// destroyed, so only CFile's version can run.
CFile::~CFile() { CFile::Abort(); }

BOOL CFile::Open(const char* dosPath, UINT openFlags, CFileException* error)
{
    // A name that DOS refuses is a file that is not there: nothing of that name is made.
    const auto path = dosPath ? winlite::dos::ResolveDosPath(dosPath, winlite::dos::PathRules::lenient) : std::nullopt;
    // A refused name is passed on as an empty host path, which fails with ENOENT before any system
    // call, even with modeCreate.
    const bool refused = !path || !winlite::dos::HoldsOnlyDosNames(*path);
    return OpenResolved(dosPath ? dosPath : "", refused ? std::string() : winlite::dos::ToHostPath(*path), openFlags, error);
}

BOOL CFile::OpenHostPath(const std::string& hostPath, UINT openFlags, CFileException* error)
{
    return OpenResolved(hostPath.c_str(), hostPath, openFlags, error);
}

BOOL CFile::OpenResolved(const char* shownPath, std::string hostPath, UINT openFlags, CFileException* error)
{
    // A file still open is closed first and any close error is dropped; the old file stays closed
    // even if the new open fails.
    if (IsOpen())
        Abort();
    m_strFilePath = shownPath;
    m_hostPath = std::move(hostPath);
    const auto fail = [&](int errnoValue) {
        if (error)
            *error = CFileException(CFileException::CauseFromErrno(errnoValue), errnoValue, m_strFilePath);
        return FALSE;
    };
    if (m_hostPath.empty())
        return fail(ENOENT);
    if (const int fault = InjectedFileFault(FileOperation::open, m_hostPath))
        return fail(fault);

    int flags = O_CLOEXEC;
    // Only the low two bits choose the access, and the value 3 falls to read-only. The share and
    // text bits have no effect on the host flags.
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
    // A read-only open of a folder succeeds on the host, so folders have to be turned away after
    // opening.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    m_hFile = fd;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (!IsOpen())
        Raise(EBADF);
    if (const int fault = InjectedFileFault(FileOperation::read, m_hostPath))
        Raise(fault);
    // A call interrupted by a signal before any data arrived is repeated; a short read is returned
    // as it is.
    for (;;) {
        const ssize_t got = ::read(m_hFile, buffer, count);
        if (got >= 0)
            return static_cast<UINT>(got);
        if (errno != EINTR)
            Raise(errno);
    }
}

void CFile::Write(const void* buffer, UINT count)
{
    if (!IsOpen())
        Raise(EBADF);
    const auto* data = static_cast<const char*>(buffer);
    // A write may take only part of the data: if 6 of 10 bytes go through, the next round writes
    // the remaining 4. The hook is asked again each round, so a fault can strike midway, with the
    // earlier bytes already written.
    while (count > 0) {
        if (const int fault = InjectedFileFault(FileOperation::write, m_hostPath))
            Raise(fault);
        const ssize_t done = ::write(m_hFile, data, count);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            Raise(errno);
        }
        // No progress without an error is treated as a full disk, since repeating it could loop
        // forever.
        if (done == 0)
            Raise(ENOSPC);
        data += done;
        count -= static_cast<UINT>(done);
    }
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from)
{
    if (!IsOpen())
        Raise(EBADF);
    // A value other than current or end counts as the beginning.
    const int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    const off_t position = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (position < 0)
        Raise(errno);
    return static_cast<std::uint64_t>(position);
}

std::uint64_t CFile::GetPosition() const
{
    if (!IsOpen())
        Raise(EBADF);
    // Moving by zero from the current place reports the position without changing it. On a pipe
    // this fails with ESPIPE, raised as badSeek.
    const off_t position = ::lseek(m_hFile, 0, SEEK_CUR);
    if (position < 0)
        Raise(errno);
    return static_cast<std::uint64_t>(position);
}

std::uint64_t CFile::GetLength() const
{
    if (!IsOpen())
        Raise(EBADF);
    struct stat info {};
    if (fstat(m_hFile, &info) != 0)
        Raise(errno);
    return static_cast<std::uint64_t>(info.st_size);
}

void CFile::SetLength(std::uint64_t length)
{
    if (!IsOpen())
        Raise(EBADF);
    // Checked before the cast below, which would otherwise turn a too large length into a negative
    // one.
    if (length > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        Raise(EFBIG);
    if (const int fault = InjectedFileFault(FileOperation::write, m_hostPath))
        Raise(fault);
    // The file position does not move, so after shortening it may lie beyond the new end.
    if (::ftruncate(m_hFile, static_cast<off_t>(length)) != 0)
        Raise(errno);
}

void CFile::Flush()
{
    // Flushing a closed file does nothing, unlike reading or writing one, which raises.
    if (!IsOpen())
        return;
    if (const int fault = InjectedFileFault(FileOperation::flush, m_hostPath))
        Raise(fault);
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        Raise(errno);  // EINVAL/EROFS: a special file that cannot be synced, nothing to wait for
}

int CFile::CloseDescriptor() noexcept
{
    if (!IsOpen())
        return 0;
    // An injected fault does not skip the real close, so the descriptor is not leaked, and it
    // takes precedence over a real error.
    int error = InjectedFileFault(FileOperation::close, m_hostPath);
    if (::close(m_hFile) != 0 && error == 0)
        error = errno;
    // Cleared even after a failure, so that the destructor does not close the same number again
    // when it may already belong to another file.
    m_hFile = hFileNull;
    return error;
}

void CFile::Close()
{
    if (const int error = CloseDescriptor())
        Raise(error);
}

void CFile::Abort() noexcept { CloseDescriptor(); }

void CFile::Raise(int errnoValue) const
{
    throw CFileException(CFileException::CauseFromErrno(errnoValue), errnoValue, m_strFilePath);
}
