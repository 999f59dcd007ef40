#pragma once
// The system's ANSI character set, Windows-1252: its case rule (the ASCII letters and the
// accented letters of the upper half) and its conversion to and from the host's UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace winlite {

char AnsiUpperChar(char ch);
char AnsiLowerChar(char ch);
// Whether two texts are equal when capitals and small letters are taken as the same by the
// ANSI rule ("CAFÉ" equals "café").
bool EqualIgnoringAnsiCase(std::string_view a, std::string_view b);

// The UTF-8 form of 8-bit ANSI text. Every byte has a character; the five codes that the code
// page leaves free stand for the control characters of the same number.
std::string AnsiToUtf8(std::string_view ansi);
// The ANSI form of UTF-8 text; nothing when the text is not well-formed UTF-8 or holds a
// character that the code page lacks.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
// The ANSI code of one character, if the code page has it.
std::optional<char> AnsiFromCodePoint(char32_t codePoint);
// The ANSI form of the printable characters of UTF-8 text, as typed text is taken: control
// characters, characters that the code page lacks and bytes that are not UTF-8 are left out.
std::string PrintableAnsiFromUtf8(std::string_view utf8);

}  // namespace winlite

// Upper-cases the text in place by the ANSI rule and answers it.
char* AnsiUpper(char* text);
// Lower-cases the text in place by the ANSI rule and answers it.
char* AnsiLower(char* text);
