#pragma once
// The frames of a conversation and the reads and writes that carry them, each bounded by
// a wait that the caller gives (the client waits through base/Wait.h, the server in poll).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace winlite::dde {

enum class FrameKind : std::uint16_t { Connect = 1, Execute = 2, Ack = 3, Nack = 4 };

struct FrameHeader {
    FrameKind kind = FrameKind::Connect;
    std::uint16_t format = 0;
    std::uint32_t length = 0;  // of the payload that follows
};

inline constexpr std::size_t kFrameHeaderSize = 12;
using FrameHeaderBytes = std::array<char, kFrameHeaderSize>;

FrameHeaderBytes EncodeFrameHeader(const FrameHeader& header);
// nullopt when the bytes are not a header of a known kind.
std::optional<FrameHeader> DecodeFrameHeader(const FrameHeaderBytes& bytes);

enum class IoStatus { Done, TimedOut, Closed, Failed, Stopped, Interrupted };

// Waits until `fd` is ready for `events`: Done, or why not.
using FileWait = std::function<IoStatus(int fd, short events)>;

// Writes every byte of a non-blocking socket, waiting whenever it is full. Never raises
// SIGPIPE: a closed peer is Closed.
IoStatus WriteAll(int fd, const void* data, std::size_t size, const FileWait& wait);
// Reads exactly `size` bytes. Closed when the peer ended before the first byte, Failed when
// it ended in the middle.
IoStatus ReadExactly(int fd, void* data, std::size_t size, const FileWait& wait);

}  // namespace winlite::dde
