/*
 * Translates between letters, key numbers and the texts on keys, all through one table of letter
 * groups. Number 0 stands for the blank key, and numbers out of range behave like it because
 * GetKeyLetters gives them an empty group.
 */
#include "Keypad.h"

#include "base/Ascii.h"

#include <cstring>

namespace {

constexpr int kGroupCount = 8;
// Q and Z are in no group, so GetKeyNumber returns 0 for them.
constexpr const char* kKeyLetters[kGroupCount + 1] = {"", "ABC", "DEF", "GHI", "JKL", "MNO", "PRS", "TUV", "WXY"};

}  // namespace

const char* GetKeyLetters(int keyNumber) { return (keyNumber >= 1 && keyNumber <= kGroupCount) ? kKeyLetters[keyNumber] : ""; }

int GetKeyNumber(char ch)
{
    int keyNumber = 0;
    for (int key = 1; key <= kGroupCount; ++key) {
        // strchr would find the terminator of a group for a null character, so that is ruled out
        // first.
        if (ch != '\0' && std::strchr(kKeyLetters[key], ch))
            keyNumber = key;
    }
    return keyNumber;
}

CString GetKeyFaceName(int keyNumber)
{
    CString name;
    name.Format("IDB_%1d", keyNumber);
    return name;
}

CString GetKeyFaceText(int keyNumber)
{
    const char* letters = GetKeyLetters(keyNumber);
    if (*letters == '\0')
        return "blank";
    CString text;
    text.Format("%d %s", keyNumber + 1, letters);
    return text;
}

int GetKeyNumberFromText(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    const char last = text[text.GetLength() - 1];
    return (last >= '0' && last <= '9') ? last - '0' : 0;
}

char GetNextKeyLetter(int keyNumber, const CString& label)
{
    const char* letters = GetKeyLetters(keyNumber);
    const int count = static_cast<int>(std::strlen(letters));
    if (count == 0)
        return '?';  // the blank key carries no letter
    const char shown = winlite::AsciiUpper(label.IsEmpty() ? '\0' : label[0]);
    const char* at = shown != '\0' ? std::strchr(letters, shown) : nullptr;
    const int position = at ? static_cast<int>(at - letters) : -1;
    // On key 4, "K" is at position 1 and gives L, while "L" at position 2 wraps to J. A label not
    // on the key has position -1, so it also gives J.
    return position + 1 < count ? letters[position + 1] : letters[0];
}
