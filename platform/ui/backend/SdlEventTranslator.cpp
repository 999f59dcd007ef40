#include "ui/backend/SdlEventTranslator.h"

#include "ui/backend/SdlKeyTable.h"
#include "ui/backend/TextInput.h"
#include "ui/backend/X11Display.h"

#include <string>

namespace winlite {
namespace {

int FloorDivide(int value, int by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// Whether `text` is what the key `sym` types by itself, without regard to case: then Alt or
// Ctrl made the key a shortcut (Alt+N), not a character.
bool IsTheKeysOwnCharacter(const char* text, SDL_Keycode sym)
{
    const std::string typed = Windows1252FromUtf8(text);
    if (typed.size() != 1 || sym <= 0 || sym > 0xFF)
        return false;
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return lower(static_cast<unsigned char>(typed[0])) == lower(static_cast<unsigned char>(sym));
}

}  // namespace

void SdlEventTranslator::Translate(const SDL_Event& event, InputSink& sink)
{
    InputEvent input;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.type == SDL_KEYDOWN && !KeyCounts(event.key))
            break;
        input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        input.windowId = event.key.windowID;
        input.virtualKey = VirtualKeyFromSdl(event.key.keysym.sym);
        input.typesApart = true;
        if (input.virtualKey != 0)
            sink.OnInput(input);
        break;
    case SDL_TEXTINPUT:
        if (m_dropNextText) {
            m_dropNextText = false;
            break;
        }
        input.kind = InputEvent::Kind::Char;
        input.windowId = event.text.windowID;
        for (const char ch : Windows1252FromUtf8(event.text.text)) {
            input.character = ch;
            sink.OnInput(input);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        input.windowId = event.button.windowID;
        input.x = FloorDivide(event.button.x, m_scale);
        input.y = FloorDivide(event.button.y, m_scale);
        sink.OnInput(input);
        break;
    case SDL_MOUSEMOTION:
        input.kind = InputEvent::Kind::MouseMove;
        input.windowId = event.motion.windowID;
        input.x = FloorDivide(event.motion.x, m_scale);
        input.y = FloorDivide(event.motion.y, m_scale);
        sink.OnInput(input);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, sink);
        break;
    case SDL_QUIT:
        // The last window's close box: a close request for the active window.
        input.kind = InputEvent::Kind::CloseRequest;
        sink.OnInput(input);
        break;
    default:
        break;
    }
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& event, InputSink& sink)
{
    InputEvent input;
    input.windowId = event.windowID;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        input.kind = InputEvent::Kind::CloseRequest;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The display lost what was shown (uncovered, or a new surface).
        input.kind = InputEvent::Kind::Exposed;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The focus moving between two windows of the program leaves one with it.
        if (SDL_GetKeyboardFocus())
            return;
        input.kind = InputEvent::Kind::FocusLost;
        break;
    case SDL_WINDOWEVENT_TAKE_FOCUS:
        input.kind = InputEvent::Kind::FocusOffered;
        break;
    case SDL_WINDOWEVENT_MOVED: {
        // A hidden window is only being placed for its showing.
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN))
            return;
        int x = event.data1;
        int y = event.data2;
        x11::ClientOrigin(window, x, y);
        input.kind = InputEvent::Kind::Moved;
        input.x = FloorDivide(x, m_scale);
        input.y = FloorDivide(y, m_scale);
        break;
    }
    default:
        return;
    }
    sink.OnInput(input);
}

// With Ctrl or Alt held, a key that also types a character is either a shortcut (Alt+N:
// the character is its own letter, which is dropped) or types through a level shift such
// as AltGr (a backslash on a German keyboard: the key is dropped, the character counts).
bool SdlEventTranslator::KeyCounts(const SDL_KeyboardEvent& key)
{
    if (!(key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
        return true;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
        return true;
    if (IsTheKeysOwnCharacter(next.text.text, key.keysym.sym)) {
        m_dropNextText = true;
        return true;
    }
    return false;
}

}  // namespace winlite
