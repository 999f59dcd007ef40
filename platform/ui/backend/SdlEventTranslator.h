#pragma once
// SDL's events as the layer's input: keys by the layer's key codes, typed characters in the
// program's code page, the mouse in the layer's pixels, and what happens to a window.

#include "ui/backend/DisplayBackend.h"

#include <SDL.h>

namespace winlite {

class SdlEventTranslator {
public:
    // `scale`: the whole factor by which windows are shown enlarged.
    explicit SdlEventTranslator(int scale) : m_scale(scale) {}

    void Translate(const SDL_Event& event, InputSink& sink);

private:
    void TranslateWindowEvent(const SDL_WindowEvent& event, InputSink& sink);
    bool KeyCounts(const SDL_KeyboardEvent& key);

    int m_scale;
    bool m_dropNextText = false;
};

}  // namespace winlite
