/*
 * Keeps two flags for each key: whether it is held, and whether a press has yet to be reported.
 * KeyDown sets both and KeyUp clears just the first, so a quick tap between two questions still
 * shows. Codes outside 0 to 255 are ignored and read as not pressed.
 */
#include "ui/input/KeyboardState.h"

namespace winlite {

void KeyboardState::KeyDown(int virtualKey)
{
    if (!InRange(virtualKey))
        return;
    m_down[virtualKey] = true;
    m_pressedSinceAsked[virtualKey] = true;
}

void KeyboardState::KeyUp(int virtualKey)
{
    if (InRange(virtualKey))
        m_down[virtualKey] = false;
}

void KeyboardState::KeyMessageHandled(int virtualKey)
{
    if (InRange(virtualKey))
        m_pressedSinceAsked[virtualKey] = false;
}

std::int16_t KeyboardState::AsyncState(int virtualKey)
{
    if (!InRange(virtualKey))
        return 0;
    std::uint16_t state = 0;
    if (m_down[virtualKey])
        state |= 0x8000u;
    if (m_pressedSinceAsked[virtualKey])
        state |= 0x0001u;
    // Asking uses the press up: after a down and an up, the first call gives 1 and the next 0.
    m_pressedSinceAsked[virtualKey] = false;
    return static_cast<std::int16_t>(state);
}

bool KeyboardState::IsDown(int virtualKey) const
{
    return InRange(virtualKey) && m_down[virtualKey];
}

void KeyboardState::Reset()
{
    m_down.fill(false);
    m_pressedSinceAsked.fill(false);
}

KeyboardState& Keyboard()
{
    static KeyboardState keyboard;
    return keyboard;
}

}  // namespace winlite

std::int16_t GetAsyncKeyState(int virtualKey)
{
    return winlite::Keyboard().AsyncState(virtualKey);
}
