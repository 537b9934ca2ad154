#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr4::io {

// Text and name files use the Windows-1252 code page. Core keeps their bytes; these convert at the edge.
std::string cp1252ToUtf8(std::string_view bytes);
// The character of one Windows-1252 byte.
char32_t cp1252CodePoint(unsigned char byte);
// Nothing when the text holds a character that Windows-1252 cannot hold (or is not valid UTF-8).
std::optional<std::string> utf8ToCp1252(std::string_view utf8);
// Valid UTF-8: no stray or missing continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);
// The length of the valid UTF-8 sequence at the start of `text` (1 for ASCII), or 0 when none starts there.
size_t utf8SequenceLength(std::string_view text);

}  // namespace zr4::io
