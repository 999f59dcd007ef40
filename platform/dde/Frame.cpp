/*
 * Turns frame headers into twelve fixed bytes and back, and moves whole buffers over a socket. The
 * byte order is spelled out in code, so both ends agree whatever machine they run on. The transfer
 * loops try the socket first and call the caller's wait just when it would block, which leaves
 * time-outs and stopping to that wait.
 */
#include "dde/Frame.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace winlite::dde {
namespace {

// Comes first in each header, so a stream that is out of step or speaks something else is refused
// at decoding.
constexpr char kMagic[4] = {'W', 'L', 'D', '1'};

void Put16(char* out, std::uint16_t value)
{
    out[0] = static_cast<char>(value & 0xFF);
    out[1] = static_cast<char>(value >> 8);
}

// Least significant byte first: a length of 300 (0x12C) becomes 2C 01 00 00.
void Put32(char* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t Get(const char* in, int bytes)
{
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant one. The cast to unsigned char keeps a byte of
    // 0x80 or more from being sign-extended over the higher bits.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in[i]);
    return value;
}

}  // namespace

FrameHeaderBytes EncodeFrameHeader(const FrameHeader& header)
{
    FrameHeaderBytes bytes{};
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    Put16(bytes.data() + 4, static_cast<std::uint16_t>(header.kind));
    Put16(bytes.data() + 6, header.format);
    Put32(bytes.data() + 8, header.length);
    return bytes;
}

std::optional<FrameHeader> DecodeFrameHeader(const FrameHeaderBytes& bytes)
{
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::uint32_t kind = Get(bytes.data() + 4, 2);
    // Tested before the cast, so a FrameHeader never carries a kind outside the enum. The length
    // is passed on unchecked; limiting it is up to the caller.
    if (kind < static_cast<std::uint32_t>(FrameKind::Connect) || kind > static_cast<std::uint32_t>(FrameKind::Nack))
        return std::nullopt;
    return FrameHeader{static_cast<FrameKind>(kind), static_cast<std::uint16_t>(Get(bytes.data() + 6, 2)),
                       Get(bytes.data() + 8, 4)};
}

IoStatus WriteAll(int fd, const void* data, std::size_t size, const FileWait& wait)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(fd, next, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            next += sent;
            size -= static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // An early return does not tell how much was already sent, so the stream may stand in
            // the middle of a frame.
            if (const IoStatus status = wait(fd, POLLOUT); status != IoStatus::Done)
                return status;
            continue;
        }
        return (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) ? IoStatus::Closed : IoStatus::Failed;
    }
    return IoStatus::Done;
}

IoStatus ReadExactly(int fd, void* data, std::size_t size, const FileWait& wait)
{
    char* next = static_cast<char*>(data);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t received = ::recv(fd, next + got, size - got, MSG_DONTWAIT);
        if (received > 0) {
            got += static_cast<std::size_t>(received);
            continue;
        }
        // The zero test must come first, because recv sets errno just when it fails and an older
        // value would still be there.
        if (received == 0 || (errno == ECONNRESET))
            return got == 0 ? IoStatus::Closed : IoStatus::Failed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (const IoStatus status = wait(fd, POLLIN); status != IoStatus::Done)
                return status;
            continue;
        }
        return IoStatus::Failed;
    }
    return IoStatus::Done;
}

}  // namespace winlite::dde
