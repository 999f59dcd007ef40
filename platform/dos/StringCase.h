#pragma once
// The run-time library's case functions: only the letters a to z and A to Z have a case;
// every other byte, 0x80 and above included, stays as it is (AnsiUpper in base/Ansi.h also
// knows the accented letters).

namespace winlite::crt {

// Compares as if both texts were in small letters: below 0, 0 or above 0.
int _strcmpi(const char* a, const char* b);
// Turns a to z into capitals in place and answers the text.
char* _strupr(char* text);
// The capital of a to z; any other value as it is.
int toupper(int ch);

}  // namespace winlite::crt
