/*
 * Checks the string class: its storage, comparison, formatting, trimming, case changes, searching
 * and direct buffer access. Short text lives inside the object and longer text on the heap, so
 * several tests cross that border, one of them while the string is appended to itself. Case
 * changes touch only A to Z, and bytes above 127 stay as they are.
 */
#include "base/CString.h"

#include "base/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tells inline from heap storage by asking whether the character pointer falls within the object's
// own bytes.
bool StoredInside(const CString& s)
{
    const auto* object = reinterpret_cast<const char*>(&s);
    const char* text = s;
    return text >= object && text < object + sizeof(CString);
}

TEST(CString, WordsUpToTheInlineCapacityLiveInsideTheObject)
{
    CString word("ABCDEFGHIJ");
    EXPECT_TRUE(StoredInside(word));
    CString longest(std::string(CString::kInlineCapacity, 'x').c_str());
    EXPECT_TRUE(StoredInside(longest));
    // One character over the capacity is enough to move the text out of the object.
    CString longer(std::string(CString::kInlineCapacity + 1, 'x').c_str());
    EXPECT_FALSE(StoredInside(longer));
    EXPECT_EQ(longer.GetLength(), CString::kInlineCapacity + 1);

    CString copy(word), moved(std::move(longer));
    // A copy that took over the source's pointer would point into word and fail here.
    EXPECT_TRUE(StoredInside(copy));
    EXPECT_EQ(copy, "ABCDEFGHIJ");
    EXPECT_EQ(moved.GetLength(), CString::kInlineCapacity + 1);
}

TEST(CString, ConstructionAndAssignment)
{
    EXPECT_TRUE(CString().IsEmpty());
    // The cast names the const char* constructor; a null pointer counts as empty text.
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(CString("keypad", 3), "key");
    EXPECT_EQ(CString('x', 3), "xxx");
    CString s = "abc";
    const CString& same = s;
    s = same;  // assigning a string to itself keeps the text
    EXPECT_EQ(s, "abc");
    s = 'z';
    EXPECT_EQ(s, "z");
    CString big(std::string(100, 'q').c_str());
    s = big;
    EXPECT_EQ(s.GetLength(), 100);
    s = "short";  // reuses the larger storage
    EXPECT_EQ(s, "short");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    // An emptied string still hands out a terminated C string.
    EXPECT_EQ(s.GetString()[0], '\0');
}

TEST(CString, ComparisonIsByteForByte)
{
    const CString a("KEYPAD");
    EXPECT_TRUE(a == "KEYPAD");
    EXPECT_TRUE("KEYPAD" == a);
    EXPECT_TRUE(a != "keypad");
    EXPECT_TRUE(a == CString("KEYPAD"));
    EXPECT_TRUE(CString("ABC") < CString("ABD"));
    // A text that is the beginning of another sorts before it.
    EXPECT_TRUE(CString("AB") < "ABC");
    EXPECT_LT(a.Compare("KEYPADS"), 0);
    EXPECT_EQ(a.CompareNoCase("keyPad"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
}

TEST(CString, ConcatenationAlsoOfItself)
{
    CString s("ab");
    // The string is source and target at once, so the old characters must stay readable if the
    // append needs new storage.
    s += s;
    EXPECT_EQ(s, "abab");
    for (int i = 0; i < 4; ++i)
        s += s;  // crosses into heap storage while reading from itself
    // Four characters doubled four times: 4 * 16 = 64.
    EXPECT_EQ(s.GetLength(), 64);
    EXPECT_EQ(s.Left(6), "ababab");
    EXPECT_EQ(CString("C:\\") + "dialwd.dat", "C:\\dialwd.dat");
    EXPECT_EQ("x" + CString("y") + 'z', "xyz");
    EXPECT_EQ('a' + CString("b"), "ab");
}

TEST(CString, FormatPrintfStyleAndFromTheStringTable)
{
    static const StringResource table[] = {{9001, "Cannot read dictionary file %s."}, {9002, "%d of %d"}};
    winlite::RegisterStringTable(table);

    CString s;
    s.Format("%s=%d", "n", 42);
    EXPECT_EQ(s, "n=42");
    // An unsigned first argument is looked up in the string table, and the text found there serves
    // as the format.
    s.Format(9001u, "C:\\dialwd.dat");
    EXPECT_EQ(s, "Cannot read dictionary file C:\\dialwd.dat.");
    s.Format(9002u, 1, 3);
    EXPECT_EQ(s, "1 of 3");
    // The result has to be complete before the old text is given up; writing straight into s would
    // destroy both arguments.
    s.Format("%s and %s", s.GetString(), s.GetString());  // arguments pointing into the result
    EXPECT_EQ(s, "1 of 3 and 1 of 3");
    s.Format("%s", std::string(300, 'w').c_str());
    EXPECT_EQ(s.GetLength(), 300);

    // LoadString takes the text as it stands, so the %d signs remain; an unknown id answers false.
    EXPECT_TRUE(s.LoadString(9002));
    EXPECT_EQ(s, "%d of %d");
    EXPECT_FALSE(s.LoadString(424242));
}

TEST(CString, TrimRemovesCodes9To13AndSpaceOnly)
{
    CString s("  keypad \r");
    s.TrimRight();
    EXPECT_EQ(s, "  keypad");
    s.TrimLeft();
    EXPECT_EQ(s, "keypad");

    // Code 0x1F lies below the space but is kept, so a test for "code <= 32" would be wrong.
    CString all("\t\n\v\f\r x\x1f\t\n\v\f\r ");
    all.TrimLeft();
    all.TrimRight();
    EXPECT_EQ(all, "x\x1f");
    CString blank(" \t ");
    blank.TrimRight();
    EXPECT_TRUE(blank.IsEmpty());
    // The no-break space 0xA0 is a negative value where char is signed, and must not pass for
    // white space.
    CString nbsp("\xa0word\xa0");
    nbsp.TrimLeft();
    nbsp.TrimRight();
    EXPECT_EQ(nbsp, "\xa0word\xa0");
}

TEST(CString, CaseChangesOnlyTouchLettersAToZ)
{
    // The signs { and @ are the direct neighbours of z and A, where a range that is off by one
    // would show.
    CString s("keypad-\xe9z{@");
    s.MakeUpper();
    EXPECT_EQ(s, "KEYPAD-\xe9Z{@");
    s.MakeLower();
    EXPECT_EQ(s, "keypad-\xe9z{@");
}

TEST(CString, CaseChangesAgreeWithTheRuleForEveryByte)
{
    // Starts at 1 because code 0 is the terminator.
    for (int code = 1; code < 256; ++code) {
        const char ch = static_cast<char>(code);
        const char capital = (code >= 'a' && code <= 'z') ? static_cast<char>(code - 32) : ch;
        // Lengths on both sides of 8 and of the inline capacity would show a block-wise loop that
        // mishandles its last bytes.
        for (int length : {1, 7, 8, 9, CString::kInlineCapacity, CString::kInlineCapacity + 1, 40}) {
            CString s(ch, length);
            s.MakeUpper();
            ASSERT_EQ(s, CString(capital, length)) << "code " << code << ", length " << length;
        }
    }
    CString shortened("keypad and more");
    // The cut has to move the end of the text too: the later append must follow the D, not the old
    // ending.
    shortened.Truncate(6);
    shortened.MakeUpper();
    EXPECT_EQ(shortened, "KEYPAD");
    shortened += " and more";
    EXPECT_EQ(shortened, "KEYPAD and more");
}

TEST(CString, PiecesAndSearchClampTheirArguments)
{
    const CString path("C:\\GAMES\\dialwd.exe");
    // The last backslash is at 8, so Left(9) keeps it.
    EXPECT_EQ(path.Left(path.ReverseFind('\\') + 1), "C:\\GAMES\\");
    EXPECT_EQ(path.Right(3), "exe");
    EXPECT_EQ(path.Mid(3, 5), "GAMES");
    EXPECT_EQ(path.Mid(9), "dialwd.exe");
    // A negative count gives nothing, a count too large the whole text, and a start past the end
    // nothing.
    EXPECT_EQ(path.Left(-1), "");
    EXPECT_EQ(path.Left(99), path);
    EXPECT_EQ(path.Right(99), path);
    EXPECT_EQ(path.Mid(50, 2), "");
    EXPECT_EQ(path.Find('\\'), 2);
    // Starting at 3 passes over the backslash at 2.
    EXPECT_EQ(path.Find('\\', 3), 8);
    EXPECT_EQ(path.Find("dial"), 9);
    EXPECT_EQ(path.Find('?'), -1);
    // With -1 for "not found", Left(ReverseFind(c) + 1) becomes Left(0), the empty string.
    EXPECT_EQ(path.ReverseFind('/'), -1);
    EXPECT_EQ(CString().ReverseFind('\\'), -1);
}

TEST(CString, GetBufferAndReleaseBuffer)
{
    CString s("ab");
    // Room for 100 characters and the terminator, hence the 101 given to snprintf.
    char* buffer = s.GetBuffer(100);
    std::snprintf(buffer, 101, "%s", std::string(100, 'k').c_str());
    // Without an argument the length is measured up to the terminator; with one, the text is cut
    // there.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 100);
    // Asking for 0 must not lose the text already stored: the three characters kept below are the
    // old ones.
    s.GetBuffer(0);
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "kkk");
    s.SetAt(0, 'K');
    EXPECT_EQ(s[0], 'K');
    EXPECT_EQ(s.GetAt(1), 'k');
    s.Truncate(1);
    EXPECT_EQ(s, "K");
}

}  // namespace
