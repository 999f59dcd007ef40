// The painters of rows with a scroll bar: the open list of a drop-down list, the list box
// and the text view, and the scroll bar's own geometry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixelHelpers.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"

namespace winlite::paint {
namespace {

using namespace testing;
using geometry::ScrollBarPart;

const Color kNavy(0, 0, 128);

// Rows of 16 pixels in the box font, on a poisoned canvas so painting outside shows.
class PaintLists : public ::testing::Test {
protected:
    // The painter is passed in because the list-like controls have separate paint functions that
    // take the same three arguments.
    template <typename Look, typename Painter>
    void Paint(const Look& look, Painter painter) {
        painter(canvas, look, PaintContext{palette, font});
    }
    Color At(int x, int y) const { return canvas.GetPixel(x, y); }
    // Answers instead of asserting, so a test can expect it to be false. It tells poison from
    // paint, so the canvas must not have been painted elsewhere before.
    bool PaintedOutside(const Rect& r) const {
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (!r.Contains(Point{x, y}) && At(x, y) != kPoison) return true;
        return false;
    }

    Palette palette = Palette::Classic();
    Font font = Font::Boxes();
    Canvas canvas{120, 120, kPoison};
};

TEST_F(PaintLists, TheOpenListHighlightsItsRowInsideABlackFrame) {
    // Three rows of 16 pixels and a one-pixel frame above and below make 50.
    const Rect rect = geometry::DropDownListRect(font, 0, 24, 90, 3);
    ASSERT_EQ(rect, (Rect{0, 24, 90, 24 + 3 * 16 + 2}));
    const DropDownListLook list{rect, {"one", "two", "three"}, 1};
    Paint(list, PaintDropDownList);
    EXPECT_EQ(At(0, 24), kBlack);
    // Row 1 starts at y = 41, after the frame and one row. The top pixel line of a row lies above
    // the ink of its text, so it shows the row's background.
    EXPECT_EQ(At(5, 25 + 16), kNavy);
    EXPECT_EQ(At(5, 25), kWhite);
    EXPECT_FALSE(PaintedOutside(rect));
    EXPECT_EQ(geometry::DropDownListItemAt(font, list, Point{5, 25 + 16 + 3}), 1);
    // A point above the list belongs to no item and gives -1.
    EXPECT_EQ(geometry::DropDownListItemAt(font, list, Point{5, 10}), -1);
    // Three items fit three rows, and an empty rectangle stands for no bar.
    EXPECT_TRUE(geometry::DropDownListScrollBar(font, list).rect.IsEmpty());
}

TEST_F(PaintLists, AnOpenListWithMoreItemsThanRowsShowsAScrollBarBesideTheRows) {
    // The last two numbers are the highlighted item and the first one shown.
    const DropDownListLook list{Rect{0, 0, 90, 3 * 16 + 2}, {"a", "b", "c", "d", "e", "f"}, 0, 0};
    const ScrollBarLook bar = geometry::DropDownListScrollBar(font, list);
    // The bar is 16 wide and lies inside the frame: it ends at 89, starts at 73 and is as high as
    // the three rows.
    ASSERT_EQ(bar.rect, (Rect{73, 1, 89, 49}));
    EXPECT_EQ(bar.visible, 3);
    EXPECT_EQ(bar.total, 6);
    Paint(list, PaintDropDownList);
    EXPECT_EQ(At(bar.rect.left, bar.rect.top), kWhite) << "raised up button";
    // Two pixels in, the button's own black edge is left out, so black here is the arrow.
    EXPECT_TRUE(AnyPixel(canvas, geometry::ScrollBarUpArrow(bar.rect).Deflated(2), kBlack)) << "up arrow";
    EXPECT_EQ(geometry::DropDownListItemAt(font, list, Point{bar.rect.left + 2, 5}), -1) << "the bar is no item";
    EXPECT_FALSE(AnyPixel(canvas, bar.rect, kNavy)) << "the highlight runs under the bar";
}

TEST_F(PaintLists, AListBoxShowsItsSelectionAndFocusAndGreysWhenDisabled) {
    // The sunken edge takes 2 pixels on each side, so three rows fit exactly.
    const Rect rect{0, 0, 100, 4 + 3 * 16};
    // After the items come the selected item, the top item, focused and enabled.
    ListBoxLook list{rect, {"alpha", "beta", "gamma"}, 1, 0, true, true};
    Paint(list, PaintListBox);
    EXPECT_EQ(At(0, 0), kDarkGrey) << "sunken edge";
    // Row 1 covers y 18 to 33. x = 50 lies past the end of "beta" at 34, so the highlight itself
    // is read, not a letter.
    EXPECT_EQ(At(50, 2 + 16 + 8), kNavy);
    EXPECT_EQ(At(50, 2 + 8), kWhite);
    // The strip is the first pixel line of the selected row, where white can only be the gaps or
    // dots of the focus rectangle.
    EXPECT_TRUE(AnyPixel(canvas, Rect{2, 2 + 16, 98, 2 + 17}, kWhite)) << "dotted focus on the selection";
    EXPECT_FALSE(PaintedOutside(rect));
    EXPECT_EQ(geometry::ListBoxItemAt(font, list, Point{50, 2 + 2 * 16 + 1}), 2);
    EXPECT_EQ(geometry::ListBoxVisibleRows(font, rect), 3);
    EXPECT_TRUE(geometry::ListBoxScrollBar(font, list).rect.IsEmpty());

    // The same list is painted over the old picture, so leftover navy would also show that the row
    // was not redrawn.
    list.enabled = false;
    Paint(list, PaintListBox);
    EXPECT_FALSE(AnyPixel(canvas, rect, kNavy)) << "no highlight while disabled";
    EXPECT_EQ(At(50, 2 + 16 + 1), kLightGrey);
}

TEST_F(PaintLists, AListBoxWithMoreItemsThanRowsScrollsFromItsTopRow) {
    const Rect rect{0, 0, 100, 4 + 3 * 16};
    // Item 3 is selected and item 2 is at the top, so the highlight belongs in the second row.
    const ListBoxLook list{rect, {"0", "1", "2", "3", "4", "5"}, 3, 2, false, true};
    const ScrollBarLook bar = geometry::ListBoxScrollBar(font, list);
    // The bar takes the 16 pixels inside the right edge, from 82 to 98, and the row area ends
    // where it starts.
    ASSERT_EQ(bar.rect, (Rect{82, 2, 98, 50}));
    EXPECT_EQ(geometry::ListBoxRowArea(font, list), (Rect{2, 2, 82, 50}));
    // y = 19 falls in row 1; adding the top item 2 gives item 3.
    EXPECT_EQ(geometry::ListBoxItemAt(font, list, Point{10, 2 + 16 + 1}), 3) << "second row shows item 3";
    Paint(list, PaintListBox);
    EXPECT_EQ(At(50, 2 + 16 + 8), kNavy);
    EXPECT_FALSE(AnyPixel(canvas, bar.rect, kNavy));
}

TEST_F(PaintLists, ATextViewShowsItsLinesFromTheFirstAndABarWhenTheyDoNotFit) {
    // The height is a 2-pixel edge and a 4-pixel margin, both twice, and three lines of 16: 60 in
    // all.
    const Rect rect{0, 0, 120, 2 * 2 + 2 * 4 + 3 * 16};
    const std::vector<std::string> lines = {"ab", "cd", "ef", "gh"};
    // The 1 makes "cd" the first line shown; the two flags after it are focus and enabled.
    const TextViewLook view{rect, lines, 1, true, true};
    EXPECT_EQ(geometry::TextViewVisibleLines(font, rect), 3);
    const ScrollBarLook bar = geometry::TextViewScrollBar(font, view);
    // The bar keeps inside the edge but runs through the margins: 56 high, where the lines take
    // 48.
    EXPECT_EQ(bar.rect, (Rect{102, 2, 118, 58}));
    // Text has to be wrapped 16 pixels narrower when the bar is there.
    EXPECT_EQ(geometry::TextViewWrapWidth(rect, false) - geometry::TextViewWrapWidth(rect, true), 16);
    Paint(view, PaintTextView);
    EXPECT_FALSE(PaintedOutside(rect));
    EXPECT_TRUE(AnyPixel(canvas, Rect{6, 6, 100, 6 + 16}, kBlack)) << "the second line at the top";
    // y = 3 lies in the margin above the text, which starts at 6, so black there comes from the
    // focus dots.
    EXPECT_TRUE(AnyPixel(canvas, Rect{2, 3, 102, 4}, kBlack)) << "the focus rectangle";

    const std::vector<std::string> few = {"ab"};
    EXPECT_TRUE(geometry::TextViewScrollBar(font, TextViewLook{rect, few}).rect.IsEmpty());
}

TEST(ScrollBarGeometry, TheThumbStandsForTheShownRowsAndEachPartIsFound) {
    // After the rectangle come the total, the visible rows and the first row.
    ScrollBarLook bar{Rect{0, 0, 16, 116}, 20, 5, 0};  // arrows 16 each: a track of 84
    // 5 of 20 rows are shown, and 84 x 5 / 20 gives a thumb of 21, from 16 to 37.
    EXPECT_EQ(geometry::ScrollBarThumb(bar), (Rect{0, 16, 16, 37})) << "a quarter of the track";
    // 15 is the last possible first row, 20 - 5. The thumb has moved its full 84 - 21 = 63 pixels
    // and touches the down arrow at 100.
    bar.first = 15;
    EXPECT_EQ(geometry::ScrollBarThumb(bar), (Rect{0, 79, 16, 100}));

    const struct {
        int first;
        Point point;
        ScrollBarPart part;
    } cases[] = {
        {0, {8, 8}, ScrollBarPart::UpArrow},   {15, {8, 110}, ScrollBarPart::DownArrow},
        {0, {8, 90}, ScrollBarPart::PageDown}, {13, {8, 20}, ScrollBarPart::PageUp},
        {0, {8, 20}, ScrollBarPart::Thumb},    {0, {30, 20}, ScrollBarPart::None},
    };
    // The parts depend on where the thumb is. With first 13 it starts near y = 70, so y = 20 is a
    // page up; with first 0 the same point is on the thumb.
    for (const auto& c : cases) {
        bar.first = c.first;
        EXPECT_EQ(geometry::ScrollBarPartAt(bar, c.point), c.part) << c.first << " " << c.point.y;
    }
    EXPECT_EQ(geometry::ScrollBarPartAt(ScrollBarLook{Rect{}, 3, 5, 0}, Point{0, 0}), ScrollBarPart::None)
        << "no bar where every row fits";
    const Rect shortBar{0, 0, 16, 20};
    // Two arrows of 16 do not fit in 20 pixels, so they share the height, 10 each.
    EXPECT_EQ(geometry::ScrollBarUpArrow(shortBar), (Rect{0, 0, 16, 10})) << "a short bar halves";
}

}  // namespace
}  // namespace winlite::paint
