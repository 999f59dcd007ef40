// Renders a dialog with every control kind and a message box in the System font and saves
// them as PNG files in the build folder, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/MessageIcons.h"
#include "paint/Palette.h"
#include "paint/Png.h"

namespace winlite::paint {
namespace {

// Makes the folder on demand, so a fresh build tree needs no setup. A folder that exists is fine;
// one that can't be created throws, which fails the calling test.
std::filesystem::path OutputFile(const char* name) {
    const std::filesystem::path dir(PAINT_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Compares only the letters in bytes 1 to 3 of the signature and decodes nothing. A missing file,
// or one shorter than 8 bytes, leaves the stream failed and so gives false.
bool LooksLikePng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    return in && std::string_view(signature + 1, 3) == "PNG";
}

// Dialog units to pixels for the System font: one unit is two pixels each way.
Rect Units(int x, int y, int w, int h) { return Rect::FromSize(2 * x, 2 * y, 2 * w, 2 * h); }

TEST(PaintSample, DialogWithEveryControlKindIsSavedAsPng) {
    const Palette palette = Palette::Classic();
    const Font& font = Font::System();
    const PaintContext context{palette, font};
    Canvas canvas(420, 300, palette.Get(ColorRole::DialogBackground));

    // Both bitmaps are handed to the looks below by address, so they must stay alive until the
    // painting loop is done.
    const Bitmap information = MakeMessageIcon(MessageIcon::Information);
    const Bitmap face = [] {
        Bitmap key(49, 46, Color(192, 192, 192));
        for (int x = 0; x < 49; ++x) key.SetPixel(x, 0, Color(255, 255, 255));
        return key;
    }();

    // Units doubles its numbers: the "Played:" text at (10, 16) sized 50 by 8 covers 100 by 16
    // pixels from (20, 32), one line of the System font.
    const ControlLook looks[] = {
        GroupBoxLook{Units(4, 4, 120, 52), "Scoreboard"},
        StaticTextLook{Units(10, 16, 50, 8), "Played:"},
        StaticTextLook{Units(64, 16, 50, 8), "12"},
        StaticTextLook{Units(10, 28, 50, 8), "&Won:"},
        StaticTextLook{Units(64, 28, 50, 8), "Disabled", false},
        StaticTextLook{Units(10, 62, 110, 24), "Static text wraps at word boundaries and is clipped to its rectangle."},
        IconLook{Units(130, 6, 16, 16), &information},
        PushButtonLook{Units(150, 6, 50, 14), "&New Game", false, false, true},
        PushButtonLook{Units(150, 24, 50, 14), "&Give Up", false, false, false, false},
        PushButtonLook{Units(150, 42, 50, 14), "&Enter", true, true, true},
        PushButtonLook{Units(150, 60, 50, 14), "E&xit", false, true},
        EditLook{Units(10, 90, 80, 12), "KEYPAD", 0, 4, true, 2, 4, true},
        EditLook{Units(100, 90, 50, 12), "GREYED", 0, 0, false, 0, 0, false, false},
        ComboBoxLook{Units(10, 106, 80, 12), "C:", true},
        BitmapButtonLook{Units(160, 80, 30, 30), &face},
    };
    // Array order is paint order, so the group box goes down before the texts that stand inside
    // it.
    for (const ControlLook& look : looks) PaintControl(canvas, look, context);
    // Kept out of the array because the list below takes its place from this rectangle: left 200,
    // bottom 236, width 160.
    const Rect combo = Units(100, 106, 80, 12);
    PaintControl(canvas, ComboBoxLook{combo, "D:", false}, context);
    PaintControl(canvas,
                 DropDownListLook{geometry::DropDownListRect(font, combo.left, combo.bottom, combo.Width(), 3),
                                  {"C:", "D:", "E:", "F:", "Z:"}, 1},
                 context);

    const auto path = OutputFile("sample_dialog.png");
    // Stops the test on a failed save; otherwise the next check could pass on a file left by an
    // earlier run.
    ASSERT_TRUE(SavePng(canvas, path));
    EXPECT_TRUE(LooksLikePng(path));
}

TEST(PaintSample, MessageBoxesWithEachIconAreSavedAsPng) {
    const Palette palette = Palette::Classic();
    const Font& font = Font::System();
    const PaintContext context{palette, font};
    // One band of 80 pixels for each of the four boxes; a fifth entry in the array needs a taller
    // canvas.
    Canvas canvas(300, 4 * 80, palette.Get(ColorRole::DialogBackground));
    const struct {
        MessageIcon icon;
        const char* text;
    } boxes[] = {{MessageIcon::Exclamation, "Could not open the word file."},
                 {MessageIcon::Information, "You win!"},
                 {MessageIcon::Question, "Add the word to the list?"},
                 {MessageIcon::Stop, "Setup cannot continue."}};
    // Runs through 0, 80, 160 and 240. The lowest part of a box, its button, ends at top + 71 and
    // so stays inside its band.
    int top = 0;
    for (const auto& box : boxes) {
        PaintMessageIcon(canvas, Point{16, top + 12}, box.icon);
        PaintControl(canvas, StaticTextLook{Rect{64, top + 20, 290, top + 40}, box.text}, context);
        PaintControl(canvas, PushButtonLook{Rect::FromSize(112, top + 48, 75, 23), "OK", false, true, true}, context);
        top += 80;
    }
    const auto path = OutputFile("message_boxes.png");
    ASSERT_TRUE(SavePng(canvas, path));
    EXPECT_TRUE(LooksLikePng(path));
}

TEST(PaintSample, UnwritablePathIsReportedAsAFailure) {
    Canvas canvas(4, 4);
    // The save has to answer false here, not throw. The test counts on this folder being absent.
    EXPECT_FALSE(SavePng(canvas, "/nonexistent-folder/image.png"));
}

}  // namespace
}  // namespace winlite::paint
