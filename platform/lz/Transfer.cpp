#include "lz/Transfer.h"

#include "dos/FileFaults.h"
#include "lz/LzExpand.h"
#include "lz/SzddFormat.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>

namespace winlite::lz {
namespace {

using winlite::dos::FileOperation;
using winlite::dos::InjectedFileFault;

// Which side of the copy failed.
struct SourceFailure {};
struct DestinationFailure {};

// Reads the source, and tells the caller's progress callback after each block.
class FileSource : public ByteSource {
public:
    FileSource(CFile& file, const std::function<void()>& progress) : m_file(file), m_progress(progress) {}

    std::size_t Read(std::uint8_t* buffer, std::size_t size) override
    {
        std::size_t got = 0;
        try {
            got = m_file.Read(buffer, static_cast<UINT>(std::min<std::size_t>(size, std::numeric_limits<UINT>::max())));
        } catch (const CFileException&) {
            throw SourceFailure{};
        }
        Progress();
        return got;
    }

    void Progress() const
    {
        if (m_progress)
            m_progress();
    }

    // Reads until `size` bytes are there or the file ends; answers how many were read.
    std::size_t ReadUpTo(std::uint8_t* buffer, std::size_t size)
    {
        // One Read may give fewer bytes than asked, as from a pipe: 14 header bytes can arrive as
        // 5 and then 9.
        std::size_t total = 0;
        while (total < size) {
            const std::size_t got = Read(buffer + total, size - total);
            if (got == 0)
                break;
            total += got;
        }
        return total;
    }

private:
    CFile& m_file;
    const std::function<void()>& m_progress;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(CFile& file) : m_file(file) {}

    void Write(const std::uint8_t* data, std::size_t size) override
    {
        try {
            // A sink must take everything, so a size beyond UINT's range goes out in several
            // pieces.
            while (size > 0) {
                const auto chunk = static_cast<UINT>(std::min<std::size_t>(size, std::numeric_limits<UINT>::max()));
                m_file.Write(data, chunk);
                data += chunk;
                size -= chunk;
            }
        } catch (const CFileException&) {
            throw DestinationFailure{};
        }
    }

private:
    CFile& m_file;
};

// A count of 3,000,000,000 is answered as 2,147,483,647, since a 32-bit LONG cannot hold it.
LONG ClampedCount(std::uint64_t count)
{
    return static_cast<LONG>(std::min<std::uint64_t>(count, std::numeric_limits<LONG>::max()));
}

// Empty when fstat fails; callers then take the path for a file that is not regular.
std::optional<struct stat> StatusOf(const CFile& file)
{
    struct stat info {};
    if (fstat(file.m_hFile, &info) != 0)
        return std::nullopt;
    return info;
}

mode_t CurrentUmask()
{
    // umask tells the old mask only while setting a new one, so the second call puts the old one
    // back.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Only a regular file that we write takes the bits: never a device such as /dev/null. A file
// that refuses them is a destination that cannot be written as asked.
void KeepPermissions(const CFile& source, const CFile& destination)
{
    const auto from = StatusOf(source);
    const auto to = StatusOf(destination);
    if (!from || !to || !S_ISREG(from->st_mode) || !S_ISREG(to->st_mode))
        return;
    if (InjectedFileFault(FileOperation::permissions, destination.GetHostPath()) != 0 ||
        fchmod(destination.m_hFile, from->st_mode & 0777 & ~CurrentUmask()) != 0)
        throw DestinationFailure{};
}

std::uint64_t CopyByBlocks(FileSource& source, FileSink& sink, std::uint8_t* buffer, std::size_t size)
{
    std::uint64_t total = 0;
    while (const std::size_t got = source.Read(buffer, size)) {
        sink.Write(buffer, got);
        total += got;
    }
    return total;
}

// The kernel copies without the data passing through us, where it can, a few MiB at a time
// so that the progress callback is heard. Wherever it cannot, or fails, reading and writing
// go on from there and tell which side failed.
std::uint64_t CopyPlain(CFile& source, CFile& destination, FileSource& reader, FileSink& sink, std::uint8_t* buffer, std::size_t size)
{
    constexpr std::size_t kChunk = std::size_t{8} << 20;
    std::uint64_t total = 0;
    for (;;) {
        if (InjectedFileFault(FileOperation::read, source.GetHostPath()))
            throw SourceFailure{};
        if (InjectedFileFault(FileOperation::write, destination.GetHostPath()))
            throw DestinationFailure{};
        const ssize_t copied = copy_file_range(source.m_hFile, nullptr, destination.m_hFile, nullptr, kChunk, 0);
        if (copied > 0) {
            total += static_cast<std::uint64_t>(copied);
            reader.Progress();
            continue;
        }
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied == 0 && total > 0)
            return total;
        // Nothing copied at the first try may also be a file whose size the system does not know.
        break;
    }
    return total + CopyByBlocks(reader, sink, buffer, size);
}

LONG CopyUnchanged(CFile& source, CFile& destination, const std::uint8_t* head, std::size_t headSize, FileSource& reader, FileSink& sink,
                   DecoderBuffers& buffers)
{
    const auto status = StatusOf(source);
    if (status && S_ISREG(status->st_mode)) {
        // The head has already been read, so a regular file steps back over it, by 5 bytes if it
        // held only 5, and is copied whole. Other sources may be unable to seek; their head is
        // written from memory first.
        source.Seek(-static_cast<std::int64_t>(headSize), CFile::current);
        return ClampedCount(CopyPlain(source, destination, reader, sink, buffers.Input(), buffers.InputSize()));
    }
    sink.Write(head, headSize);
    return ClampedCount(headSize + CopyByBlocks(reader, sink, buffers.Input(), buffers.InputSize()));
}

// The disk blocks of a regular file's whole expanded length, reserved in one call beyond the
// file's end, so that the page cache takes the writes without reserving a block for each page
// on its own (64 MiB are written in 8.5 ms instead of 12.7 here). The file's size still grows
// as the bytes come; what an expansion that fails leaves unfilled is given back. Where the
// file system cannot reserve blocks, or has too few, the writes go on as they would anyway.
class ReservedBlocks {
public:
    ReservedBlocks(const CFile& destination, std::uint64_t length) : m_fd(destination.m_hFile)
    {
        const auto status = StatusOf(destination);
        m_active = status && S_ISREG(status->st_mode) && length > 0 &&
                   fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(std::min<std::uint64_t>(length, std::numeric_limits<off_t>::max()))) == 0;
    }
    ReservedBlocks(const ReservedBlocks&) = delete;
    ReservedBlocks& operator=(const ReservedBlocks&) = delete;
    ~ReservedBlocks()
    {
        struct stat info {};
        if (m_active && !m_filled && fstat(m_fd, &info) == 0)
            static_cast<void>(ftruncate(m_fd, info.st_size));  // cutting to its own size frees the blocks past it
    }

    void Filled() { m_filled = true; }

private:
    int m_fd;
    bool m_active = false;
    bool m_filled = false;
};

LONG Expand(const CFile& source, CFile& destination, const SzddHeader& header, FileSource& reader, FileSink& sink, DecoderBuffers& buffers)
{
    if (header.mode != kSzddModeA)
        return LZERROR_UNKNOWNALG;
    // A length that the data cannot give is damage, seen before anything is written; only a
    // length so checked has its blocks reserved.
    const auto status = StatusOf(source);
    const bool lengthChecked = status && S_ISREG(status->st_mode);
    if (lengthChecked) {
        const std::uint64_t position = source.GetPosition();
        const std::uint64_t size = static_cast<std::uint64_t>(status->st_size);
        const std::uint64_t dataSize = size > position ? size - position : 0;
        if (header.expandedLength > MaxExpandedLength(dataSize))
            return LZERROR_READ;
    }
    ReservedBlocks blocks(destination, lengthChecked ? header.expandedLength : 0);
    if (DecodeSzddData(reader, sink, header.expandedLength, buffers) != DecodeResult::complete)
        return LZERROR_READ;
    blocks.Filled();
    return ClampedCount(header.expandedLength);
}

LONG Transfer(CFile& source, CFile& destination, DecoderBuffers& buffers, const std::function<void()>& progress)
{
    FileSource reader(source, progress);
    FileSink sink(destination);
    KeepPermissions(source, destination);

    std::uint8_t head[kSzddHeaderSize];
    const std::size_t headSize = reader.ReadUpTo(head, sizeof head);
    if (!StartsWithSzddMagic(head, headSize))
        return CopyUnchanged(source, destination, head, headSize, reader, sink, buffers);
    if (headSize < kSzddHeaderSize)
        return LZERROR_READ;
    return Expand(source, destination, ParseSzddHeader(head), reader, sink, buffers);
}

}  // namespace

LONG TransferFile(CFile& source, CFile& destination, DecoderBuffers* buffers, const std::function<void()>& progress)
{
    try {
        std::optional<DecoderBuffers> own;
        if (!buffers)
            buffers = &own.emplace();
        return Transfer(source, destination, *buffers, progress);
    } catch (const SourceFailure&) {
        return LZERROR_READ;
    } catch (const DestinationFailure&) {
        return LZERROR_WRITE;
    } catch (const CFileException&) {
        return LZERROR_READ;  // finding the source's position or size
    } catch (const std::bad_alloc&) {
        return LZERROR_GLOBALLOC;
    }
}

}  // namespace winlite::lz
