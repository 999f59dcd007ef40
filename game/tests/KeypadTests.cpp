/*
 * Checks the mapping between letters, key numbers, face names and letter groups, one free function
 * at a time and without a window. Key 0 stands for "no key" throughout, and keys 1 to 8 hold three
 * letters each.
 */
#include "Keypad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Keypad, KeyNumberOfEachLetter)
{
    // Q, Z, lower case and other characters all belong to key 0. '\xc1' is negative where char is
    // signed, so it also covers a value below the letter range.
    struct Case {
        char letter;
        int key;
    } const cases[] = {
        {'A', 1}, {'B', 1}, {'C', 1}, {'D', 2}, {'I', 3}, {'L', 4}, {'O', 5}, {'P', 6}, {'R', 6}, {'S', 6},
        {'T', 7}, {'V', 7}, {'W', 8}, {'Y', 8}, {'Q', 0}, {'Z', 0}, {'a', 0}, {'?', 0}, {'\0', 0}, {'\xc1', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetKeyNumber(c.letter), c.key) << c.letter;
}

TEST(Keypad, GroupsHoldTheTwentyFourLettersOnce)
{
    std::string all;
    for (int key = 1; key <= 8; ++key) {
        EXPECT_EQ(std::strlen(GetKeyLetters(key)), 3u);
        all += GetKeyLetters(key);
    }
    // Joining the groups in key order proves at once that no letter is missing, repeated or
    // misplaced.
    EXPECT_EQ(all, "ABCDEFGHIJKLMNOPRSTUVWXY");
    EXPECT_STREQ(GetKeyLetters(0), "");
    EXPECT_STREQ(GetKeyLetters(9), "");
}

TEST(Keypad, KeypadSpellsKeys4286Then12)
{
    const char* word = "KEYPAD";
    const int expected[] = {4, 2, 8, 6, 1, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetKeyNumber(word[i]), expected[i]) << i;
}

TEST(Keypad, FaceNamesAndBackAgain)
{
    EXPECT_EQ(GetKeyFaceName(0), "IDB_0");
    EXPECT_EQ(GetKeyFaceName(8), "IDB_8");
    EXPECT_EQ(GetKeyFaceName(8) + "U", "IDB_8U");
    for (int key = 0; key <= 8; ++key)
        EXPECT_EQ(GetKeyNumberFromText(GetKeyFaceName(key)), key);
    EXPECT_EQ(GetKeyNumberFromText(CString("IDB_6")), 6);
    EXPECT_EQ(GetKeyNumberFromText(CString()), 0);
    EXPECT_EQ(GetKeyNumberFromText(CString("IDB_")), 0);
}

TEST(Keypad, NextLetterStepsThroughTheGroupAndWraps)
{
    struct Case {
        int key;
        const char* label;
        char next;
    } const cases[] = {
        {6, "?", 'P'}, {6, "P", 'R'}, {6, "R", 'S'}, {6, "S", 'P'},
        {1, "a", 'B'}, {2, "A", 'D'}, {8, "Y", 'W'}, {8, "", 'W'},
    };
    // S is the last letter of key 6 and wraps to P. A label from outside the group, such as "A" on
    // key 2, starts at the first letter, D, while a lower-case "a" on key 1 counts as A and moves
    // on to B.
    for (const auto& c : cases)
        EXPECT_EQ(GetNextKeyLetter(c.key, CString(c.label)), c.next) << c.key << " " << c.label;
}

}  // namespace
