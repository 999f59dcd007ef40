#pragma once
// The phone keypad of the game: eight letter groups on the keys numbered 1 to 8 (their faces
// show the digits 2 to 9), and key number 0 for the blank key.

#include "base/CString.h"

// The three letters of key number 1 to 8; empty for any other number.
const char* GetKeyLetters(int keyNumber);
// The number of the key that carries a capital letter; 0 for anything else.
int GetKeyNumber(char ch);
// "IDB_" followed by the key number: the name of the key's face images.
CString GetKeyFaceName(int keyNumber);
// What the key's face shows, for a screen reader: its digit and letters ("5 JKL"), or
// "blank" for the blank key.
CString GetKeyFaceText(int keyNumber);
// The key number that a key button's text carries in its last character.
int GetKeyNumberFromText(const CString& text);
// The letter that a key's label shows after one more click: the key's next letter after the
// one shown, its first letter after the last one or after anything not on the key ("?").
char GetNextKeyLetter(int keyNumber, const CString& label);
