// The item model of the list box and the drop-down list.

#include "ui/controls/ItemList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using winlite::ItemList;

// Copies each text into a string of its own, so the result can be compared with a plain vector and
// does not depend on the list afterwards.
std::vector<std::string> TextsOf(const ItemList& items)
{
    std::vector<std::string> texts;
    for (const std::string_view text : items.Texts())
        texts.emplace_back(text);
    return texts;
}

TEST(ItemListTest, SortedItemsGoAmongTheOthersWithoutRegardToCaseAndTheSelectionStaysOnItsItem)
{
    ItemList items;
    EXPECT_EQ(items.Add("delta", true), 0);
    EXPECT_EQ(items.Add("Bravo", true), 0);
    // The selection is an index, so it has to move when items go in ahead of it: delta is at 1
    // here, at 2 after "alpha" is put at 0, and at 3 after "charlie" is put at 2.
    ASSERT_TRUE(items.Select(1));  // delta
    EXPECT_EQ(items.Add("alpha", true), 0);
    EXPECT_EQ(items.Add("charlie", true), 2);
    // Without sorting, an item goes at the end whatever its text, here at index 4 after the four
    // sorted ones.
    EXPECT_EQ(items.Add("zulu", false), 4);
    EXPECT_EQ(TextsOf(items), (std::vector<std::string>{"alpha", "Bravo", "charlie", "delta", "zulu"}));
    EXPECT_STREQ(items.Text(items.Selected()), "delta");
    EXPECT_FALSE(items.Select(5));
    EXPECT_FALSE(items.Select(-2));
    EXPECT_STREQ(items.Text(items.Selected()), "delta") << "a refused selection changes nothing";
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.Selected(), -1);
}

TEST(ItemListTest, SearchesStartAfterAnItemAndWrapRound)
{
    ItemList items;
    for (const char* text : {"A:\\", "C:\\", "CDROM", "D:\\"})
        items.Add(text, false);
    // The searches run while the table is being built. A start of -1 means before the first item.
    // From 2, "c" is tried against "D:\" at 3, then "A:\" at 0, and is found at 1. From 0, "a"
    // goes through 1, 2 and 3 before it comes back to 0, so the starting item is tried last.
    const struct {
        const char* name;
        int found;
        int expected;
    } cases[] = {
        {"a prefix from the start", items.FindPrefix(-1, "c"), 1},
        {"the next with that prefix", items.FindPrefix(1, "C"), 2},
        {"wrapping round to the first", items.FindPrefix(2, "c"), 1},
        {"back to the same item when it is the only one", items.FindPrefix(0, "a"), 0},
        {"no item with the prefix", items.FindPrefix(0, "ZZ"), -1},
        {"an exact text in any case", items.FindExact(-1, "cdrom"), 2},
        {"a prefix is no exact text", items.FindExact(-1, "CD"), -1},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.found, row.expected) << row.name;
    EXPECT_EQ(ItemList().FindPrefix(-1, "a"), -1) << "an empty list";
}

TEST(ItemListTest, TheTopRowMovesAsLittleAsItMustToShowARow)
{
    // A row below the view gives top = index - visible + 1, so 7 - 5 + 1 = 3. The highest top is
    // count - visible, so 18 is brought back to 20 - 5 = 15. When the count is smaller than the
    // view the top is 0, even for index 19 in a list of 3.
    const struct {
        int top, index, visible, count, expected;
    } cases[] = {
        {0, 2, 5, 20, 0},   // already shown
        {0, 7, 5, 20, 3},   // below: it becomes the last row shown
        {10, 4, 5, 20, 4},  // above: it becomes the first
        {18, -1, 5, 20, 15},  // nothing to show: only kept within the rows
        {0, 19, 5, 3, 0},   // every row fits
    };
    for (const auto& c : cases)
        EXPECT_EQ(winlite::TopToShow(c.top, c.index, c.visible, c.count), c.expected)
            << c.top << " " << c.index << " " << c.visible << " " << c.count;
}

}  // namespace
