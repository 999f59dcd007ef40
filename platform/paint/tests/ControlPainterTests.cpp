/*
 * Paints one control at a time from a look, a plain description of its state, and reads the pixels
 * back. The fixture owns the palette, the font and the canvas, and hands the first two to the
 * painter on each call, so a test may alter the palette before it paints. Painting twice in one
 * test draws over the first picture; the second must cover what it replaces. Colours on exact
 * pixels prove the edges, while the bounding box of a colour proves where text went.
 */
#include <gtest/gtest.h>

#include "PixelHelpers.h"
#include "paint/Bitmap.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/MessageIcons.h"
#include "paint/Palette.h"

namespace winlite::paint {
namespace {

using namespace testing;

// Renders looks with the box font (8 pixels a character) on a poisoned canvas, so painting
// outside a control's rectangle shows.
class PaintControls : public ::testing::Test {
protected:
    // The four numbers are left, top, right and bottom; right and bottom are not part of the
    // button, so its last pixel is 84,32.
    static constexpr Rect kButton{10, 10, 85, 33};  // 75 x 23, as a 50 x 14 unit button

    void Paint(const ControlLook& look) { PaintControl(canvas, look, PaintContext{palette, font}); }
    Color At(int x, int y) const { return canvas.GetPixel(x, y); }

    // The smallest rectangle holding every pixel of `color` within `area`.
    Rect InkBox(const Rect& area, Color color) const {
        // Starts inside out, so the first match sets all four sides. With no match it stays
        // inverted: an area of 0,0,40,40 gives 40,40,0,0. Two missing colours thus fail a
        // comparison that expects one box to be the other moved by 1,1.
        Rect box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) == color)
                    box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                               std::max(box.bottom, y + 1)};
        return box;
    }

    // Relies on the poisoned canvas, so it must follow paintings that all lie within `r`.
    void ExpectNothingOutside(const Rect& r) {
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (!r.Contains(Point{x, y})) {
                    // ASSERT leaves this helper at the first stray pixel, which keeps the output
                    // to one message; the calling test goes on.
                    ASSERT_EQ(At(x, y), kPoison) << "painted outside at " << x << "," << y;
                }
    }

    Palette palette = Palette::Classic();
    Font font = Font::Boxes();
    Canvas canvas{100, 60, kPoison};
};

TEST_F(PaintControls, RaisedButtonIsLitTopLeftAndShadedBottomRight) {
    Paint(PushButtonLook{kButton, "OK"});
    const Rect r = kButton;
    // Stops one short of the right: the black right edge owns the top right corner, as the black
    // bottom edge owns the bottom left one.
    for (int x = r.left; x < r.right - 1; ++x) EXPECT_EQ(At(x, r.top), kWhite) << "top x=" << x;
    for (int y = r.top; y < r.bottom - 1; ++y) EXPECT_EQ(At(r.left, y), kWhite) << "left y=" << y;
    for (int x = r.left; x < r.right; ++x) EXPECT_EQ(At(x, r.bottom - 1), kBlack) << "bottom x=" << x;
    for (int y = r.top; y < r.bottom; ++y) EXPECT_EQ(At(r.right - 1, y), kBlack) << "right y=" << y;
    for (int x = r.left + 1; x < r.right - 1; ++x) EXPECT_EQ(At(x, r.bottom - 2), kDarkGrey) << "inner bottom x=" << x;
    for (int y = r.top + 1; y < r.bottom - 1; ++y) EXPECT_EQ(At(r.right - 2, y), kDarkGrey) << "inner right y=" << y;
    // No second light line lies inside the white one; the face begins at once.
    EXPECT_EQ(At(r.left + 1, r.top + 1), kLightGrey);
    // Three pixels in, the black edge is left behind, so black found here is the caption.
    EXPECT_TRUE(AnyPixel(canvas, r.Deflated(3), kBlack)) << "no caption";
    ExpectNothingOutside(r);
}

TEST_F(PaintControls, DefaultButtonWearsABlackFrameOutsideItsRaisedEdge) {
    // The flags after the text are pressed, focused, default and enabled, in that order.
    Paint(PushButtonLook{kButton, "OK", false, false, true});
    const Rect r = kButton;
    for (int x = r.left; x < r.right; ++x) {
        EXPECT_EQ(At(x, r.top), kBlack) << "x=" << x;
        EXPECT_EQ(At(x, r.bottom - 1), kBlack) << "x=" << x;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        EXPECT_EQ(At(r.left, y), kBlack) << "y=" << y;
        EXPECT_EQ(At(r.right - 1, y), kBlack) << "y=" << y;
    }
    // The frame takes the outermost pixel and the raised edge moves in by one: white at 11,11,
    // black at 83,31 and dark grey at 82,30.
    EXPECT_EQ(At(r.left + 1, r.top + 1), kWhite);
    EXPECT_EQ(At(r.right - 2, r.bottom - 2), kBlack);
    EXPECT_EQ(At(r.right - 3, r.bottom - 3), kDarkGrey);
}

TEST_F(PaintControls, PressedButtonHasADarkGreyEdgeAndItsTextMovedOneDownRight) {
    Paint(PushButtonLook{kButton, "OK"});
    // The resting caption is measured first, as the reference for how far the pressed one moves.
    const Rect upText = InkBox(kButton.Deflated(3), kBlack);
    Paint(PushButtonLook{kButton, "OK", true, false, true});
    const Rect r = kButton;
    EXPECT_EQ(At(r.left, r.top), kBlack);  // the default frame
    // Inside the default frame, the edge is the same dark grey at the top and at the bottom,
    // unlike the two-tone raised edge.
    for (int x = r.left + 1; x < r.right - 1; ++x) {
        EXPECT_EQ(At(x, r.top + 1), kDarkGrey) << "x=" << x;
        EXPECT_EQ(At(x, r.bottom - 2), kDarkGrey) << "x=" << x;
    }
    EXPECT_FALSE(AnyPixel(canvas, r.Deflated(2), kWhite)) << "a pressed button has no lit edge";
    // If the first caption showed through, the box would span both positions and not match.
    EXPECT_EQ(InkBox(r.Deflated(3), kBlack), upText.Offset(1, 1));
}

TEST_F(PaintControls, DisabledCaptionIsEtchedWhiteUnderDarkGrey) {
    Paint(PushButtonLook{kButton, "OK"});
    const Rect enabledInk = InkBox(kButton.Deflated(3), kBlack);
    Paint(PushButtonLook{kButton, "OK", false, false, false, false});
    const Rect inside = kButton.Deflated(3);
    EXPECT_FALSE(AnyPixel(canvas, inside, kBlack));
    // The dark grey copy stands where the enabled caption stood; the white one lies one pixel down
    // and right of it and shows where the grey does not cover it.
    EXPECT_EQ(InkBox(inside, kDarkGrey), enabledInk);
    EXPECT_EQ(InkBox(inside, kWhite), enabledInk.Offset(1, 1));
}

TEST_F(PaintControls, FocusedButtonShowsDotsFourPixelsInside) {
    // The text is empty so that black pixels can come from the focus dots alone.
    Paint(PushButtonLook{kButton, "", false, true});
    const Rect focus = kButton.Deflated(4);
    EXPECT_EQ(At(focus.left, focus.top), kBlack);
    EXPECT_EQ(At(focus.left + 1, focus.top), kLightGrey);
    EXPECT_EQ(At(focus.left + 2, focus.top), kBlack);
    EXPECT_EQ(At(focus.left, focus.top + 1), kLightGrey);
    EXPECT_EQ(At(focus.left, focus.top + 2), kBlack);
    // 15,15 would be black if the checkerboard filled the rectangle; the face colour there proves
    // that it is an outline.
    EXPECT_EQ(At(focus.left + 1, focus.top + 1), kLightGrey);
}

TEST_F(PaintControls, BitmapButtonCopiesItsImageToTheTopLeftClippedToItsSize) {
    Bitmap image(8, 8, kWhite);
    image.SetPixel(0, 0, kBlack);
    // The button is 6 x 10 and the image 8 x 8: two image columns are cut off, and two rows below
    // it are left to the face.
    const Rect r{20, 20, 26, 30};  // narrower than the image, taller
    Paint(BitmapButtonLook{r, &image});
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(25, 27), kWhite);
    EXPECT_EQ(At(25, 28), kLightGrey);  // below the image: face
    ExpectNothingOutside(r);
}

TEST_F(PaintControls, GroupBoxLineRunsThroughTheMiddleOfItsCaption) {
    const Rect r{5, 5, 95, 55};
    Paint(GroupBoxLook{r, "Ab"});
    // With a 16-pixel font the line lies at y = 13, eight below the top of the box.
    const int lineY = r.top + font.Height() / 2;
    EXPECT_EQ(At(r.left, lineY), kDarkGrey);
    EXPECT_EQ(At(r.left + 1, lineY + 1), kWhite);
    // The caption begins 8 pixels in and is 2 x 8 wide, from x = 13 up to 29. The gap is a little
    // wider: it already holds at 12 and has ended by 32.
    EXPECT_EQ(At(r.left + 7, lineY), kLightGrey) << "the line stops before the caption";
    EXPECT_EQ(At(r.left + 8 + 16 + 3, lineY), kDarkGrey) << "and starts again after it";
    EXPECT_EQ(At(r.right - 2, r.bottom - 2), kDarkGrey);
    EXPECT_EQ(At(r.left + 20, r.top + 30), kPoison) << "the inside is not filled";
    const Rect ink = InkBox(Rect{r.left, r.top, r.right, r.top + font.Height()}, kBlack);
    // The box font's ink starts one pixel inside its character cell.
    EXPECT_EQ(ink.left, r.left + 8 + 1);
}

TEST_F(PaintControls, StaticTextWrapsAndDisabledTextIsEtched) {
    // 40 pixels hold five characters, so the seven of "abc def" break at the space.
    const Rect r{0, 0, 40, 40};
    Paint(StaticTextLook{r, "abc def"});
    EXPECT_EQ(InkBox(r, kBlack).top, 3);
    // One line is 16 pixels high, and the ink starts 3 below its top; ink reaching 19 must belong
    // to a second line.
    EXPECT_GE(InkBox(r, kBlack).bottom, 16 + 3) << "the second word wraps";
    Paint(StaticTextLook{r, "abc", false});
    EXPECT_FALSE(AnyPixel(canvas, r, kBlack));
    EXPECT_EQ(InkBox(r, kWhite), InkBox(r, kDarkGrey).Offset(1, 1));
}

TEST_F(PaintControls, DialogColoursComeFromThePaletteAsTheProgramSetsThem) {
    const Color paper(255, 255, 192);
    const Color ink(128, 0, 0);
    // The palette is changed before painting, since the painter gets it with the call.
    palette.Set(ColorRole::DialogBackground, paper);
    palette.Set(ColorRole::DialogText, ink);
    const Rect r{0, 0, 40, 20};
    Paint(StaticTextLook{r, "ab"});
    // The last pixel of the rectangle is clear of the 16-pixel text, so it shows the background.
    EXPECT_EQ(At(r.right - 1, r.bottom - 1), paper);
    EXPECT_TRUE(AnyPixel(canvas, r, ink));
    EXPECT_FALSE(AnyPixel(canvas, r, kBlack));
    Paint(GroupBoxLook{Rect{0, 30, 60, 60}, "ab"});
    // This band is one font height, the part of the group box where the caption stands.
    EXPECT_TRUE(AnyPixel(canvas, Rect{0, 30, 60, 46}, paper)) << "the caption stands on the dialog background";
    EXPECT_TRUE(AnyPixel(canvas, Rect{0, 30, 60, 46}, ink));
}

TEST_F(PaintControls, EditShowsScrolledTextSelectionAndCaret) {
    const Rect r{0, 0, 60, 24};
    EditLook look{r, "ABCDEFGHIJ"};
    // Text positions are indices into the whole text; on screen they count from `firstVisible`.
    // "D" is index 3, one cell from the left, so its highlight runs from 8 to 16.
    look.firstVisible = 2;  // "CDEF..." from the text area's left
    look.focused = true;
    look.selectionStart = 3;  // "D"
    look.selectionEnd = 4;
    look.caret = 5;
    look.caretVisible = true;
    Paint(look);
    const Rect area = geometry::EditTextArea(r);
    const Color navy(0, 0, 128);
    EXPECT_EQ(At(r.left, r.top), kDarkGrey);
    EXPECT_EQ(At(r.left + 1, r.top + 1), kBlack);
    EXPECT_EQ(At(r.right - 1, r.bottom - 1), kWhite);
    EXPECT_EQ(InkBox(r, navy).left, area.left + 8);
    EXPECT_EQ(InkBox(r, navy).right, area.left + 16);
    // The caret stands before index 5, three cells after the first visible character.
    const int caretX = area.left + 3 * 8;
    for (int y = 4; y < 20; ++y) EXPECT_EQ(At(caretX, y), kBlack) << "caret y=" << y;
    // A click picks the nearer gap between characters: 3 pixels in is under half a cell and gives
    // 2, while 13 is past the middle of the second cell and gives 4.
    EXPECT_EQ(geometry::EditIndexAt(font, look, area.left + 3), 2);
    EXPECT_EQ(geometry::EditIndexAt(font, look, area.left + 13), 4);
    // The caret at the end needs a pixel of its own, so the cells that fit are counted in the
    // width less one. The text scrolls just far enough.
    EXPECT_EQ(geometry::EditScrollForCaret(font, look.text, 10, 0, r), 10 - (area.Width() - 1) / 8);
    // A caret left of the first visible character becomes the first visible one itself.
    EXPECT_EQ(geometry::EditScrollForCaret(font, look.text, 1, 4, r), 1);
}

TEST_F(PaintControls, DisabledEditIsGreyWithGreyText) {
    const Rect r{0, 0, 60, 24};
    EditLook look{r, "AB"};
    look.enabled = false;
    // The caret is asked for, yet a disabled field must not show it. The check for black skips the
    // two-pixel sunken edge, whose inner line is black.
    look.caretVisible = true;
    Paint(look);
    EXPECT_EQ(At(r.right - 5, r.top + 5), kLightGrey);
    EXPECT_TRUE(AnyPixel(canvas, r.Deflated(2), kDarkGrey));
    EXPECT_FALSE(AnyPixel(canvas, r.Deflated(2), kBlack));
}

TEST_F(PaintControls, ClosedComboShowsItsArrowButton) {
    const Rect r{0, 0, 90, geometry::ComboClosedHeight(font)};
    Paint(ComboBoxLook{r, "abc"});
    const Rect button = geometry::ComboButton(r);
    // The button's lit corner and black arrow are checked apart: the arrow is sought two pixels
    // in, clear of the black edge.
    EXPECT_EQ(button.Width(), 16);
    EXPECT_EQ(At(button.left, button.top), kWhite);
    EXPECT_TRUE(AnyPixel(canvas, button.Deflated(2), kBlack)) << "no arrow";
    EXPECT_EQ(At(geometry::ComboField(r).left + 1, r.top + 4), kWhite);
}

TEST(PaintMessageIcons, EveryIconIsThirtyTwoSquareOnAClearBackground) {
    // The top corners must be clear and a point near the middle opaque in all four icons; the
    // number in the message tells which kind failed.
    for (const MessageIcon kind :
         {MessageIcon::Exclamation, MessageIcon::Information, MessageIcon::Question, MessageIcon::Stop}) {
        const Bitmap icon = MakeMessageIcon(kind);
        ASSERT_EQ(icon.Width(), 32);
        ASSERT_EQ(icon.Height(), 32);
        EXPECT_TRUE(icon.GetPixel(0, 0).IsTransparent()) << int(kind);
        EXPECT_TRUE(icon.GetPixel(31, 0).IsTransparent()) << int(kind);
        EXPECT_FALSE(icon.GetPixel(16, 20).IsTransparent()) << int(kind);
    }
}

}  // namespace
}  // namespace winlite::paint
