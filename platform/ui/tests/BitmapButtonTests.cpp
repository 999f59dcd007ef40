// The bitmap button: taking over its control, its images, and the face it shows.

#include "TestDialogs.h"

#include "base/Resources.h"
#include "ui/controls/BitmapButton.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"

#include <array>

#include <gtest/gtest.h>

using uitest::RecordingDialog;
using winlite::testing::UiScript;
namespace input = winlite::input;

namespace {

class BitmapButtonTest : public uitest::DialogTest {};

// A 24-bit BMP of the given size and colour, as the resource compiler would embed it.
std::vector<unsigned char> MakeBmp(int width, int height, unsigned char blue)
{
    // BMP rows are padded to a multiple of four bytes: a width of 49 gives 147 bytes, rounded up
    // to 148.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int imageBytes = rowBytes * height;
    // The 14-byte file header and the 40-byte info header make 54. Fields not written below stay
    // 0, which for the compression field means plain pixels.
    std::vector<unsigned char> bmp(static_cast<std::size_t>(54 + imageBytes), 0);
    // BMP numbers are stored with the lowest byte first, whatever the machine's own order.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, static_cast<std::uint32_t>(imageBytes));
    for (int y = 0; y < height; ++y) {
        // Blue is the first byte of a pixel; green, red and the row padding stay 0.
        for (int x = 0; x < width; ++x)
            bmp[static_cast<std::size_t>(54 + y * rowBytes + x * 3)] = blue;
    }
    return bmp;
}

TEST_F(BitmapButtonTest, ABitmapButtonTakesOverItsControlAndDrawsByTheRule)
{
    // The resource entries hold bare pointers into these vectors, so both are static and stay
    // valid after the test returns.
    static const std::array<std::vector<unsigned char>, 4> images = {MakeBmp(49, 46, 1), MakeBmp(49, 46, 2),
                                                                     MakeBmp(49, 46, 3), MakeBmp(49, 46, 4)};
    static const winlite::BinaryResource resources[] = {
        {"TESTKEYU", images[0].data(), images[0].size()},
        {"TESTKEYD", images[1].data(), images[1].size()},
        {"TESTKEYF", images[2].data(), images[2].size()},
        {"TESTKEYX", images[3].data(), images[3].size()},
    };
    winlite::RegisterResources(resources);

    RecordingDialog dialog(uitest::IDD_BUTTONS);
    CBitmapButton key;
    std::vector<CBitmapButton::Face> faces;
    CRect size;
    bool replaced = false;
    UiScript script;
    script.Then([&] {
        // The caption has to be set before AutoLoad, which finds the images by it: TESTKEY with U,
        // D, F or X added.
        dialog.GetDlgItem(uitest::IDC_SECOND)->SetWindowText("TESTKEY");
        EXPECT_TRUE(key.AutoLoad(uitest::IDC_SECOND, &dialog));
        // The dialog now finds the test's own object under the id, so the control's place was
        // taken over.
        replaced = dialog.GetDlgItem(uitest::IDC_SECOND) == &key;
        key.GetClientRect(&size);
        faces.push_back(key.CurrentFace());
        key.EnableWindow(FALSE);
        faces.push_back(key.CurrentFace());
        // The button is still disabled here, and the expected faces show that the focus outranks
        // that.
        key.SetFocus();
        faces.push_back(key.CurrentFace());
        key.EnableWindow(TRUE);
        // A child's rect is relative to the dialog's client area, which is what MouseDown takes,
        // so one pixel in from the corner is on the button.
        const CRect r = key.State().rect;
        input::MouseDown(&dialog, POINT{r.left + 1, r.top + 1});
    });
    // A step of its own, so that the press has been handled before the face is read. The release
    // falls on the same point and so gives the command.
    script.Then([&] {
        faces.push_back(key.CurrentFace());
        const CRect r = key.State().rect;
        input::MouseUp(&dialog, POINT{r.left + 1, r.top + 1});
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    EXPECT_TRUE(replaced);
    EXPECT_EQ(size.Width(), 49);
    EXPECT_EQ(size.Height(), 46);
    using Face = CBitmapButton::Face;
    EXPECT_EQ(faces, (std::vector<Face>{Face::Up, Face::Disabled, Face::Focus, Face::Down}));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 1011"}));
    // The object outlives its window, and closing the dialog must have cleared its handle.
    EXPECT_EQ(key.m_hWnd, nullptr);
}

}  // namespace
