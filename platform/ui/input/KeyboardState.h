#pragma once

#include <array>
#include <cstdint>

namespace winlite {

// The keys the layer has seen go down and up, answering GetAsyncKeyState: bit 0x8000
// while a key is held, bit 0x0001 when it was pressed since the previous question and the
// key message of that press is still waiting or being handled. So a press that a message box
// took (an Escape that closed it) is not seen by a later question of the window below.
class KeyboardState {
public:
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);
    // The key message of the latest press has been handled.
    void KeyMessageHandled(int virtualKey);
    std::int16_t AsyncState(int virtualKey);
    bool IsDown(int virtualKey) const;
    void Reset();

private:
    static constexpr int kKeyCount = 256;
    static bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < kKeyCount; }

    std::array<bool, kKeyCount> m_down{};
    std::array<bool, kKeyCount> m_pressedSinceAsked{};
};

// The program's one keyboard, fed by the display backend and the input injector.
KeyboardState& Keyboard();

}  // namespace winlite

std::int16_t GetAsyncKeyState(int virtualKey);
