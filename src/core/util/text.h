#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr4 {

// Trims blanks (spaces) at both ends, as the game's own files and the original program do.
std::string trimBlanks(std::string_view text);
// The same as a view into `text`.
std::string_view blankTrimmed(std::string_view text);
// Trims spaces, tabs, CR and LF at both ends.
std::string trimWhitespace(std::string_view text);
// ASCII lower case; bytes >= 0x80 of the code page are left alone. For file names on disk (UTF-8).
std::string toLowerAscii(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
// Windows-1252 lower case, for names held as code-page bytes (archive members, icon names): A-Z, the
// accented capitals 0xC0..0xDE but the multiplication sign, and the capitals S, OE and Z with caron and
// Y with diaeresis.
std::string toLowerCp1252(std::string_view text);
char lowerCp1252(char c);
bool equalsNoCaseCp1252(std::string_view a, std::string_view b);
// A number as the program prints it in messages and lists: one leading blank when not negative.
std::string numberText(long long value);
// Replaces every NUL character by a blank.
std::string nulsToBlanks(std::string_view text);
// Removes every NUL character.
std::string withoutNuls(std::string_view text);

// A whole number written in decimal with an optional sign ("+12", "-3"), nothing before or after it.
std::optional<long long> parseWholeNumber(std::string_view text);

// Appends text as one CSV field: in double quotes, each quote inside doubled.
void appendCsvQuoted(std::string& out, std::string_view text);

}  // namespace zr4
