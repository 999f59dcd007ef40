/*
 * Splits one turn of GLib's main loop around a poll that the caller makes: Prepare does the
 * prepare and query steps, Finish the check and dispatch steps. The two belong in pairs, on the
 * thread that acquired the context in the constructor. m_files carries GLib's descriptors from one
 * to the other.
 */
#include "accessibility/GLibSleep.h"

namespace winlite::accessibility {

GLibSleep::GLibSleep() : m_context(g_main_context_default())
{
    g_main_context_acquire(m_context);
}

GLibSleep::~GLibSleep() { g_main_context_release(m_context); }

std::optional<int> GLibSleep::Prepare(std::vector<pollfd>& files)
{
    // A sleep inside a dispatch (none is expected) leaves GLib out rather than recursing.
    if (m_dispatching)
        return std::nullopt;
    const bool ready = g_main_context_prepare(m_context, &m_priority) != FALSE;
    gint timeout = -1;
    if (m_files.empty())
        m_files.resize(8);
    for (;;) {
        // The query answers how many entries it needs, even when they do not fit. With room for 8
        // and 11 needed, the vector grows to 11 and the query runs again.
        const gint needed = g_main_context_query(m_context, m_priority, &timeout, m_files.data(),
                                                 static_cast<gint>(m_files.size()));
        if (needed <= static_cast<gint>(m_files.size())) {
            m_files.resize(static_cast<std::size_t>(needed));
            break;
        }
        m_files.resize(static_cast<std::size_t>(needed));
    }
    m_prepared = true;
    for (const GPollFD& file : m_files)
        files.push_back(pollfd{file.fd, static_cast<short>(file.events), 0});
    if (ready)
        return 0;
    if (timeout < 0)
        return std::nullopt;
    return timeout;
}

void GLibSleep::Finish(std::span<const pollfd> files)
{
    if (!m_prepared)
        return;
    m_prepared = false;
    // Results are matched by position alone, so `files` must keep the order in which Prepare
    // appended them.
    for (std::size_t i = 0; i < m_files.size() && i < files.size(); ++i)
        m_files[i].revents = static_cast<gushort>(files[i].revents);
    if (g_main_context_check(m_context, m_priority, m_files.data(), static_cast<gint>(m_files.size()))) {
        m_dispatching = true;
        g_main_context_dispatch(m_context);
        m_dispatching = false;
    }
}

}  // namespace winlite::accessibility
