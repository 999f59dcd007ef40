#include "base/CStringArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringArray, AddAnswersTheIndexAndKeepsOrder)
{
    CStringArray words;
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
    items.SetAtGrow(5, "five");
    EXPECT_EQ(items.GetSize(), 6);
    EXPECT_TRUE(items[4].IsEmpty());
    EXPECT_EQ(items[5], "five");
    items.ElementAt(0) = "zero";
    items.SetAt(1, "one");
    EXPECT_EQ(items[0], "zero");
    EXPECT_EQ(items[1], "one");
    items.SetSize(1);
    EXPECT_EQ(items.GetSize(), 1);
    items.RemoveAll();
    EXPECT_EQ(items.GetSize(), 0);
}

}  // namespace
