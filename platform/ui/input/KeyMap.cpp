/*
 * Translates between virtual key codes and the characters of a US keyboard, in both directions.
 * Letters and digits are computed, because their key codes equal the ASCII capitals and digits.
 * The other signs and the space come from one table that both directions search, so a row added
 * there works both ways.
 */
#include "ui/input/KeyMap.h"

#include <array>
#include <cstring>

namespace winlite {
namespace {

struct PunctuationKey {
    UINT virtualKey;
    char plain;
    char shifted;
};

constexpr std::array<PunctuationKey, 12> kPunctuation{{
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}, {0x20, ' ', ' '},
}};

// The index is the digit on the key: '(' stands at index 9, so it is Shift+9.
constexpr const char* kShiftedDigits = ")!@#$%^&*(";

}  // namespace

char CharForKey(UINT virtualKey, bool shift)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(shift ? virtualKey : virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9')
        return shift ? kShiftedDigits[virtualKey - '0'] : static_cast<char>(virtualKey);
    for (const PunctuationKey& key : kPunctuation) {
        if (key.virtualKey == virtualKey)
            return shift ? key.shifted : key.plain;
    }
    return 0;
}

bool KeyForChar(char ch, UINT& virtualKey, bool& shift)
{
    if (ch >= 'a' && ch <= 'z') {
        virtualKey = static_cast<UINT>(ch - 'a' + 'A');
        shift = false;
        return true;
    }
    if (ch >= 'A' && ch <= 'Z') {
        virtualKey = static_cast<UINT>(ch);
        shift = true;
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        virtualKey = static_cast<UINT>(ch);
        shift = false;
        return true;
    }
    // strchr also finds the terminating zero, so without this test a 0 character would come out as
    // index 10, the code just after '9'.
    if (ch != 0) {
        if (const char* at = std::strchr(kShiftedDigits, ch)) {
            virtualKey = static_cast<UINT>('0' + (at - kShiftedDigits));
            shift = true;
            return true;
        }
    }
    for (const PunctuationKey& key : kPunctuation) {
        if (key.plain == ch || key.shifted == ch) {
            virtualKey = key.virtualKey;
            // The space is the same in both columns; comparing with the plain one reports it as
            // needing no Shift.
            shift = key.plain != ch;
            return true;
        }
    }
    return false;
}

}  // namespace winlite
