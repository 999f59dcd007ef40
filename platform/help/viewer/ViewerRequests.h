#pragma once
// What the program that started the help viewer asks of it by signal: SIGTERM to close,
// SIGUSR1 to bring back the Help Topics. From construction on the two signals are blocked
// and read from a file instead, so no request can end the viewer early and a loop sleeps
// until one comes. The mask is the calling thread's and is inherited by the threads it
// starts: a program makes this before it starts any.

#include <functional>

#include <signal.h>

class ViewerRequests {
public:
    struct Requests {
        bool quit = false;
        bool showTopics = false;
    };

    ViewerRequests();
    // Drops what is still waiting and gives the signals back their former mask.
    ~ViewerRequests();
    ViewerRequests(const ViewerRequests&) = delete;
    ViewerRequests& operator=(const ViewerRequests&) = delete;

    // Readable while a request waits; -1 when the system gave no such file, and then the
    // signals keep their former mask and actions.
    int Fd() const { return m_fd; }
    // What was asked since the last call.
    Requests Take();

    // While it lives, the loops of the program sleep on the requests' file as well, and
    // `onRequests` runs in a loop that finds requests waiting.
    class Watch {
    public:
        Watch(ViewerRequests& requests, std::function<void(const Requests&)> onRequests);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        int m_token;
    };

private:
    sigset_t m_formerMask;
    int m_fd = -1;
};
