/*
 * Passes blocks to another sink on a second thread, through a slot for one block. Write waits for
 * the slot to be free, fills it and wakes Serve, which writes the block and then frees the slot;
 * one condition variable signals both ways.
 */
#include "lz/WriteBehindSink.h"

#include <system_error>
#include <utility>

namespace winlite::lz {

WriteBehindSink::WriteBehindSink(ByteSink& sink) : m_sink(sink)
{
    try {
        m_writer = std::thread([this] { Serve(); });
    } catch (const std::system_error&) {
        // No thread: Write writes itself.
    }
}

WriteBehindSink::~WriteBehindSink()
{
    if (!m_writer.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

void WriteBehindSink::Write(const std::uint8_t* data, std::size_t size)
{
    if (!m_writer.joinable()) {
        m_sink.Write(data, size);
        return;
    }
    // Raises the previous block's failure before the new block is taken.
    Finish();
    {
        const std::lock_guard lock(m_mutex);
        m_data = data;
        m_size = size;
        m_busy = true;
    }
    m_changed.notify_all();
}

void WriteBehindSink::Finish()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    // Clearing the stored failure makes it raise once.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void WriteBehindSink::Serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_busy || m_stopping; });
        // Testing m_busy, not m_stopping, lets a block in hand be written before the thread ends.
        if (!m_busy)
            return;
        // The lock is free during the slow write; m_busy keeps Write from changing the slot
        // meanwhile.
        lock.unlock();
        std::exception_ptr failure;
        try {
            m_sink.Write(m_data, m_size);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_failure = failure;
        m_busy = false;
        m_changed.notify_all();
    }
}

}  // namespace winlite::lz
