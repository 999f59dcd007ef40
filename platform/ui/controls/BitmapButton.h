#pragma once
// CBitmapButton: an owner-drawn button showing one of four images: the pressed image while
// it is held, else the focused image while it has the focus, else the disabled image while
// it is disabled, else the normal image. The image is copied unscaled to the button's top
// left corner and clipped to the button.

#include "ui/controls/Button.h"
#include "paint/Bitmap.h"

#include <memory>

class CBitmapButton : public CButton {
public:
    enum class Face { Up, Down, Focus, Disabled };

    // Attaches this object to the dialog's control `id`, loads the images named by the
    // control's text followed by "U", "D", "F" and "X", and sizes the control to the first.
    BOOL AutoLoad(UINT id, CWnd* parent);
    // Replaces the images (normal, pressed, focused, disabled); the button keeps its size.
    BOOL LoadBitmaps(const char* up, const char* down = nullptr, const char* focus = nullptr,
                     const char* disabled = nullptr);
    void SizeToContent();

    // The face the drawing rule picks now.
    Face CurrentFace() const;
    const winlite::paint::Bitmap* CurrentImage() const;

    // What the face shows, for those who cannot see it ("5 JKL"): the button's name to a
    // screen reader. Without one the button is named by its text.
    void SetFaceText(const char* text);
    winlite::ControlDescription Describe() const override;
    UINT GetDlgCode(const MSG*) const override { return DLGC_BUTTON; }
    void Paint(winlite::PaintContext& context) override;

private:
    std::shared_ptr<const winlite::paint::Bitmap> m_up;
    std::shared_ptr<const winlite::paint::Bitmap> m_down;
    std::shared_ptr<const winlite::paint::Bitmap> m_focus;
    std::shared_ptr<const winlite::paint::Bitmap> m_disabled;
    CString m_faceText;
};
