#pragma once
// GLib's default context folded into the layer's one sleep, with no timer and no thread:
// before each sleep GLib is prepared and says which files and what time-out it waits for;
// after it, GLib looks at what the sleep found and dispatches what is ready. The bridge's
// D-Bus traffic, its lease expiry and libdbus's time-outs are served that way.

#include <glib.h>
#include <poll.h>

#include <optional>
#include <span>
#include <vector>

namespace winlite::accessibility {

class GLibSleep {
public:
    GLibSleep();  // owns the default context for this thread
    ~GLibSleep();
    GLibSleep(const GLibSleep&) = delete;
    GLibSleep& operator=(const GLibSleep&) = delete;

    // Adds GLib's files to `files` and answers how long GLib lets the loop sleep, in ms
    // (nothing: as long as it likes; 0: something is ready now).
    std::optional<int> Prepare(std::vector<pollfd>& files);
    // `files` are the ones Prepare added, with what the sleep found; dispatches what is due.
    void Finish(std::span<const pollfd> files);

private:
    GMainContext* m_context;
    gint m_priority = 0;
    std::vector<GPollFD> m_files;
    bool m_prepared = false;
    bool m_dispatching = false;
};

}  // namespace winlite::accessibility
