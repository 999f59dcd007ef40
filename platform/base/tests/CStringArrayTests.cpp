/*
 * Checks the growable array of strings: appending, growing by index, shrinking, copying and
 * moving. The strings have to stay intact when the array's storage is replaced and when other
 * arrays free and take blocks around it.
 */
#include "base/CStringArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringArray, AddAnswersTheIndexAndKeepsOrder)
{
    CStringArray words;
    // The array is still empty after this: the 100 is not a size.
    words.SetSize(0, 100);
    EXPECT_EQ(words.GetSize(), 0);
    for (int i = 0; i < 250; ++i) {
        CString word;
        word.Format("W%d", i);
        EXPECT_EQ(words.Add(word), i);
    }
    EXPECT_EQ(words.GetSize(), 250);
    EXPECT_EQ(words[0], "W0");
    EXPECT_EQ(words.GetAt(249), "W249");
}

// The argument may refer into the storage that Add is about to replace, so its text has to be
// taken before the old block goes.
TEST(CStringArray, AddingAnElementOfItselfSurvivesGrowing)
{
    CStringArray words;
    words.Add(CString("a long word that lives on the heap"));
    for (int i = 0; i < 40; ++i)
        words.Add(words[0]);
    EXPECT_EQ(words[40], "a long word that lives on the heap");
}

TEST(CStringArray, SetSizeSetAtGrowAndRemoveAll)
{
    CStringArray items;
    items.SetSize(3);
    EXPECT_EQ(items.GetSize(), 3);
    EXPECT_TRUE(items[2].IsEmpty());
    // Writing at index 5 of three items makes six; 3 and 4 are filled with empty strings.
    items.SetAtGrow(5, "five");
    EXPECT_EQ(items.GetSize(), 6);
    EXPECT_TRUE(items[4].IsEmpty());
    EXPECT_EQ(items[5], "five");
    items.ElementAt(0) = "zero";
    items.SetAt(1, "one");
    EXPECT_EQ(items[0], "zero");
    EXPECT_EQ(items[1], "one");
    // The loop works on references, so the change lands in the array itself.
    for (auto& item : items)
        item += "!";
    EXPECT_EQ(items[0], "zero!");
    EXPECT_EQ(items[5], "five!");
    items.SetSize(1);
    EXPECT_EQ(items.GetSize(), 1);
    items.RemoveAll();
    EXPECT_EQ(items.GetSize(), 0);
}

}  // namespace

namespace {

TEST(CStringArray, ManyArraysKeepTheirStringsWhileOthersComeAndGo)
{
    std::vector<CStringArray> arrays(200);
    const auto fill = [](CStringArray& array, int tag) {
        array.SetSize(0, 100);
        for (int i = 0; i < 1000; ++i) {
            CString item;
            item.Format("%d:%d", tag, i);
            array.Add(item);
        }
    };
    for (int a = 0; a < 200; ++a)
        fill(arrays[static_cast<std::size_t>(a)], a);
    // Only the even arrays are emptied and refilled; the odd ones must come through untouched
    // while blocks change hands.
    for (int a = 0; a < 200; a += 2)
        arrays[static_cast<std::size_t>(a)].RemoveAll();  // their blocks are free for reuse
    for (int a = 0; a < 200; a += 2)
        fill(arrays[static_cast<std::size_t>(a)], a + 1000);
    for (int a = 0; a < 200; ++a) {
        // Array 4 now ends with "1004:999", array 3 still with "3:999".
        const int tag = a % 2 ? a : a + 1000;
        CString last;
        last.Format("%d:999", tag);
        ASSERT_EQ(arrays[static_cast<std::size_t>(a)].GetSize(), 1000);
        ASSERT_EQ(arrays[static_cast<std::size_t>(a)][999], last) << a;
    }
    // The copy owns its strings, so clearing the source leaves "1:500" in place.
    CStringArray copy(arrays[1]);
    arrays[1].RemoveAll();
    EXPECT_EQ(copy[500], "1:500");
    CStringArray moved(std::move(copy));
    EXPECT_EQ(moved.GetSize(), 1000);
    // Reading the moved-from array is intended: the class is held to leaving it empty.
    EXPECT_EQ(copy.GetSize(), 0);
}

}  // namespace
