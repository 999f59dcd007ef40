#pragma once
// A modal run: a nested message loop that runs until Done(result). Every loop dispatches
// the messages of every window of the program, so timers tick behind a modal window.

namespace winlite {

class ModalLoop {
public:
    ModalLoop() = default;
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // Runs until Done; answers its result. A loop runs once: a second Run is refused (-1).
    int Run();
    // Ends the run after the current message; later calls change nothing.
    void Done(int result);
    bool IsDone() const { return m_done; }
    bool IsRunning() const { return m_running; }

private:
    bool m_running = false;
    bool m_ran = false;
    bool m_done = false;
    int m_result = 0;
};

// Takes and dispatches every message now waiting; never waits. Answers false when a
// WM_QUIT was taken (it is posted again for the outer loop).
bool PumpWaitingMessages();

}  // namespace winlite
