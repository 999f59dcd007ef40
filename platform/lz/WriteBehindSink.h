#pragma once
// A sink that writes each block on a thread of its own while the decoder fills the next one:
// the expansion and the file system's work on its output overlap. It stays one block behind,
// as the ByteSink contract allows, and raises a failed write at the next Write or at Finish.

#include "lz/SzddDecoder.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

namespace winlite::lz {

class WriteBehindSink : public ByteSink {
public:
    // Writes into `sink`; where no thread can be had, it writes at once instead.
    explicit WriteBehindSink(ByteSink& sink);
    // Waits for the block in hand; a failure there is dropped (call Finish to see it).
    ~WriteBehindSink() override;
    WriteBehindSink(const WriteBehindSink&) = delete;
    WriteBehindSink& operator=(const WriteBehindSink&) = delete;

    void Write(const std::uint8_t* data, std::size_t size) override;
    // Waits until every block is written; raises what a write raised.
    void Finish();

private:
    void Serve();

    ByteSink& m_sink;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_busy = false;      // a block is in hand
    bool m_stopping = false;  // no block comes after the one in hand
    std::exception_ptr m_failure;
    std::thread m_writer;  // last: it starts once the rest is ready
};

}  // namespace winlite::lz
