#pragma once
// Case conversion by the system's ANSI character set (Windows-1252): the ASCII letters and
// the accented letters of the upper half.

// Upper-cases the text in place and answers it.
char* AnsiUpper(char* text);
// Lower-cases the text in place and answers it.
char* AnsiLower(char* text);
