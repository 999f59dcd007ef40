/*
 * Streams one open input into an output descriptor in 1 MiB chunks, either through the SZDD
 * encoder or as a sparse copy. The compressing path reads on from the descriptor's position and a
 * sink places the encoder's output; the plain path walks the input's data ranges by offset. Both
 * look for a waiting quit request before each chunk and, at the end, check the input against the
 * size recorded beforehand.
 */
#include "FileTransfer.h"

#include "Distribution.h"
#include "QuitSignals.h"
#include "SzddEncoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

namespace mkdist {
namespace {

constexpr std::size_t kChunkSize = 1024 * 1024;

[[noreturn]] void FailReading(const OpenInput& input, int error)
{
    throw DistributionError("cannot read " + input.path + ": " + std::strerror(error));
}

[[noreturn]] void FailWriting(const std::string& outPath, int error)
{
    throw DistributionError("cannot write " + outPath + ": " + std::strerror(error));
}

[[noreturn]] void FailChanged(const OpenInput& input)
{
    throw DistributionError(input.path + " changed its size while it was read (it was " + std::to_string(input.size) + " bytes)");
}

// Reads up to `size` bytes at the file's position; answers how many came (0 at its end).
std::size_t ReadSome(const OpenInput& input, std::uint8_t* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(input.fd, data, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            FailReading(input, errno);
    }
}

// pwrite may take fewer bytes than asked, so data, size and offset move on together until nothing
// is left.
void WriteAll(int out, const std::string& outPath, const std::uint8_t* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t put = ::pwrite(out, data, size, offset);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            FailWriting(outPath, errno);
        }
        data += put;
        size -= static_cast<std::size_t>(put);
        offset += put;
    }
}

// Writes the compressed file at the output's end as the encoder hands it over.
class DescriptorSink : public winlite::lz::ByteSink {
public:
    DescriptorSink(int out, const std::string& outPath) : m_out(out), m_outPath(outPath) {}
    void Write(const std::uint8_t* data, std::size_t size) override
    {
        WriteAll(m_out, m_outPath, data, size, m_offset);
        m_offset += static_cast<off_t>(size);
    }

private:
    int m_out;
    // Held by reference, so the string must outlive the sink.
    const std::string& m_outPath;
    off_t m_offset = 0;
};

// Whether the input still ends where its size said once all of it was read.
void CheckEndsAtItsSize(const OpenInput& input)
{
    // The file position must already be at the recorded size: the one-byte read finds appended
    // bytes, and fstat also finds a file cut shorter after it was read.
    std::uint8_t extra = 0;
    struct stat info {};
    if (ReadSome(input, &extra, 1) != 0 || ::fstat(input.fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) != input.size)
        FailChanged(input);
}

}  // namespace

void CompressInto(const OpenInput& input, char missing, int out, const std::string& outPath)
{
    DescriptorSink sink(out, outPath);
    SzddStreamEncoder encoder(input.size, missing, sink);
    std::vector<std::uint8_t> chunk(kChunkSize);
    std::uint64_t left = input.size;
    while (left > 0) {
        ThrowIfQuitRequested();
        // Capped at what is left, so the encoder gets no more bytes than the size it was
        // constructed with.
        const std::size_t got = ReadSome(input, chunk.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size())));
        if (got == 0)
            FailChanged(input);
        encoder.Feed(std::span(chunk.data(), got));
        left -= got;
    }
    // Checked before Finish, so a changed input fails before the encoder completes its output.
    CheckEndsAtItsSize(input);
    encoder.Finish();
}

void CopyInto(const OpenInput& input, int out, const std::string& outPath)
{
    std::vector<std::uint8_t> chunk(kChunkSize);
    off_t offset = 0;
    const auto end = static_cast<off_t>(input.size);
    while (offset < end) {
        // Only the data is copied; the holes between are left to the final length.
        off_t data = ::lseek(input.fd, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break;  // nothing but a hole up to the end
        if (data < 0)
            data = offset;  // a file system that cannot tell: everything is data
        off_t hole = ::lseek(input.fd, data, SEEK_HOLE);
        if (hole < 0)
            hole = end;
        hole = std::min(hole, end);
        // Starting at data skips the hole before it: with data at 8192 and the next hole at 12288,
        // bytes 8192 to 12287 are copied and the next search starts at 12288.
        for (offset = data; offset < hole;) {
            ThrowIfQuitRequested();
            const auto want = static_cast<std::size_t>(std::min<off_t>(hole - offset, static_cast<off_t>(chunk.size())));
            const ssize_t got = ::pread(input.fd, chunk.data(), want, offset);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                FailReading(input, errno);
            if (got == 0)
                FailChanged(input);
            WriteAll(out, outPath, chunk.data(), static_cast<std::size_t>(got), offset);
            offset += got;
        }
    }
    // Holes are not written, so an input that ends in one would leave the output too short without
    // this.
    if (::ftruncate(out, end) != 0)
        FailWriting(outPath, errno);
    // pread leaves the file position alone and the searches above move it, so it is set for the
    // check.
    if (::lseek(input.fd, end, SEEK_SET) != end)
        FailReading(input, errno);
    CheckEndsAtItsSize(input);
}

}  // namespace mkdist
