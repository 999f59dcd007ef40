// A few pixels of a rendered dialog: the raised edge, the default border and where it goes,
// greyed text, that a repaint touches only what was invalidated, and a message box's icon.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "ui/windows/Desktop.h"
#include "ui/input/InputInjector.h"
#include "ui/backend/DisplayBackend.h"
#include "paint/MessageIcons.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using uitest::RecordingDialog;
using winlite::testing::UiScript;

namespace {

// Colours are 0xRRGGBB, the form Pixel returns. kPoison is written straight into a surface by the
// tests, so a pixel that still has it has not been painted since.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kPoison = 0xFF00FF;

class RenderTest : public uitest::DialogTest {
protected:
    // Reads one pixel from the window's own surface; callers pass the dialog or the box, not a
    // control. Pitch is in bytes and a pixel takes four, so a pitch of 1760 means rows of 440
    // pixels. The top byte is masked off, leaving just the colour to compare. Coordinates are not
    // checked against the surface.
    static std::uint32_t Pixel(CWnd& window, int x, int y)
    {
        winlite::BackendWindow& surface = *window.State().surface;
        const std::uint32_t* row = surface.Pixels() + static_cast<std::ptrdiff_t>(y) * (surface.Pitch() / 4);
        return row[x] & 0xFFFFFF;
    }

    // Right and bottom are exclusive, as usual for a CRect, so an empty rectangle gives false.
    static bool AnyPixelInside(CWnd& window, const CRect& r, std::uint32_t color)
    {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (Pixel(window, x, y) == color)
                    return true;
            }
        }
        return false;
    }

};

struct EdgeSamples {
    std::uint32_t outerLeft, innerLeft, outerRight;
};

// Pixel is a protected member of RenderTest, which this free function may not name, so the tests
// pass it in as a pointer.
EdgeSamples SampleLeftEdge(CWnd& dialog, int id, std::uint32_t (*pixel)(CWnd&, int, int))
{
    const CRect r = dialog.GetDlgItem(id)->State().rect;
    // The middle row keeps the samples clear of the corners, where two edges meet. The right edge
    // is exclusive, so r.right - 1 is the button's last column.
    const int mid = (r.top + r.bottom) / 2;
    return {pixel(dialog, r.left, mid), pixel(dialog, r.left + 1, mid), pixel(dialog, r.right - 1, mid)};
}

TEST_F(RenderTest, RaisedEdgesAndTheDefaultBorderFollowTheFocus)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    EdgeSamples plainAtStart{}, defaultAtStart{}, focusedButton{}, defaultWhileButtonFocused{};
    UiScript script;
    script.Then([&] {
        plainAtStart = SampleLeftEdge(dialog, uitest::IDC_FIRST, &RenderTest::Pixel);
        defaultAtStart = SampleLeftEdge(dialog, uitest::IDC_DEFAULT, &RenderTest::Pixel);
        // The key's effect is read in the next step and not here, which gives the loop time to
        // move the focus and repaint. The focus starts on the edit field, the first item, so one
        // Tab reaches IDC_FIRST.
        winlite::input::PressKey(VK_TAB);
    });
    script.Then([&] {
        focusedButton = SampleLeftEdge(dialog, uitest::IDC_FIRST, &RenderTest::Pixel);
        defaultWhileButtonFocused = SampleLeftEdge(dialog, uitest::IDC_DEFAULT, &RenderTest::Pixel);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    // A raised button: white on the left, black on the right.
    EXPECT_EQ(plainAtStart.outerLeft, kWhite);
    EXPECT_EQ(plainAtStart.innerLeft, kFace);
    EXPECT_EQ(plainAtStart.outerRight, kBlack);
    // The default button wears a black frame around its edge...
    EXPECT_EQ(defaultAtStart.outerLeft, kBlack);
    EXPECT_EQ(defaultAtStart.innerLeft, kWhite);
    // ...until the focus is on another push button, which then wears it.
    EXPECT_EQ(focusedButton.outerLeft, kBlack);
    EXPECT_EQ(defaultWhileButtonFocused.outerLeft, kWhite);
}

TEST_F(RenderTest, DisabledTextIsEtchedInGreyAndWhite)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    // Each flag starts at the value that fails its check, so a step that never ran cannot pass the
    // test.
    bool disabledHasShadowText = false;
    bool disabledHasBlackText = true;
    bool enabledHasBlackText = false;
    UiScript script;
    script.Then([&] {
        CRect disabled = dialog.GetDlgItem(uitest::IDC_DISABLED)->State().rect;
        CRect enabled = dialog.GetDlgItem(uitest::IDC_FIRST)->State().rect;
        // Three pixels are cut from every side to leave the button's edges out. A raised edge has
        // a black column on its right, which would otherwise count as black text.
        disabled = CRect(disabled.left + 3, disabled.top + 3, disabled.right - 3, disabled.bottom - 3);
        enabled = CRect(enabled.left + 3, enabled.top + 3, enabled.right - 3, enabled.bottom - 3);
        disabledHasShadowText = AnyPixelInside(dialog, disabled, kShadow);
        disabledHasBlackText = AnyPixelInside(dialog, disabled, kBlack);
        enabledHasBlackText = AnyPixelInside(dialog, enabled, kBlack);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_TRUE(disabledHasShadowText);
    EXPECT_FALSE(disabledHasBlackText);
    EXPECT_TRUE(enabledHasBlackText);
}

TEST_F(RenderTest, ARepaintTouchesOnlyWhatWasInvalidated)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    std::uint32_t outside = 0;
    std::uint32_t inside = 0;
    UiScript script;
    script.Then([&] {
        // The pixels are overwritten behind the window's back, so nothing is marked for
        // repainting. Then one button is invalidated, and any poison that disappears must have
        // been removed by that repaint.
        winlite::BackendWindow& surface = *dialog.State().surface;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x)
                surface.Pixels()[y * (surface.Pitch() / 4) + x] = kPoison;
        }
        dialog.GetDlgItem(uitest::IDC_SECOND)->Invalidate();
    });
    script.Then([&] {
        const CRect r = dialog.GetDlgItem(uitest::IDC_SECOND)->State().rect;
        // This point lies just to the right of the button and must keep the poison. The other lies
        // two pixels in from the button's left and top, past its edge lines, and must show the
        // face colour again.
        outside = Pixel(dialog, r.right + 2, r.top + 2);
        inside = Pixel(dialog, r.left + 2, r.top + 2);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(outside, kPoison);
    EXPECT_EQ(inside, kFace);
}

TEST_F(RenderTest, AMessageBoxShowsItsIconAtTheTopLeftAlsoWhenPaintedAgain)
{
    const winlite::paint::Bitmap icon = winlite::paint::MakeMessageIcon(winlite::paint::MessageIcon::Exclamation);
    constexpr int kAt = 12;  // the box's margin
    // -1 means the comparison never ran; the step sets it to 0 before counting.
    int wrongPixels = -1;
    UiScript script;
    // AfxMessageBox blocks, so both steps are queued before it is called and run inside its loop.
    // The first wipes the box and asks for a full repaint; the second looks at the result.
    script.Then([&] {
        CWnd* box = winlite::testing::ActiveMessageBox();
        winlite::BackendWindow& surface = *box->State().surface;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x)
                surface.Pixels()[y * (surface.Pitch() / 4) + x] = kPoison;
        }
        box->Invalidate();
    });
    script.Then([&] {
        CWnd& box = *winlite::testing::ActiveMessageBox();
        wrongPixels = 0;
        for (int y = 0; y < icon.Height(); ++y) {
            for (int x = 0; x < icon.Width(); ++x) {
                const winlite::paint::Color c = icon.Row(y)[static_cast<std::size_t>(x)];
                const std::uint32_t shown = Pixel(box, kAt + x, kAt + y);
                // Where the icon is transparent the box's background must show, so any colour but
                // poison will do. Elsewhere the pixel must equal the icon's colour, compared
                // without alpha because Pixel drops the top byte.
                if (c.IsTransparent() ? shown == kPoison : shown != (c.ToArgb() & 0xFFFFFF))
                    ++wrongPixels;
            }
        }
        // Enter closes the box, which lets AfxMessageBox below return IDOK.
        winlite::input::PressKey(VK_RETURN);
    });
    EXPECT_EQ(AfxMessageBox("Careful", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(wrongPixels, 0);
}

}  // namespace
