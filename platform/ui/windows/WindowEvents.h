#pragma once
// What happens to windows, for a listener above the layer (the accessibility library, which
// tells screen readers). The layer reports; the listener, installed by its own library, reads
// the window's description of itself. Without a listener a report costs one test.

class CWnd;

namespace winlite {

enum class WindowEvent {
    Shown,             // a window became visible (a top-level window: it came on the screen)
    Hidden,
    Destroyed,         // reported before the window lets go of its children and its state
    Activated,         // a top-level window
    Deactivated,
    FocusGained,       // a control took its window's focus
    FocusLost,
    TextChanged,       // the window text: a caption, a label, an entry's text
    CaretMoved,        // an edit's caret or selection moved
    SelectionChanged,  // a list's choice, an edit's selection
    ItemsChanged,      // a list's items
    StateChanged,      // enabled, the default look, a drop-down list opened or closed
};

using WindowEventListener = void (*)(CWnd& window, WindowEvent event);

// One listener at a time; nullptr removes it.
void SetWindowEventListener(WindowEventListener listener);
// Called by the layer.
void ReportWindowEvent(CWnd& window, WindowEvent event);

}  // namespace winlite
