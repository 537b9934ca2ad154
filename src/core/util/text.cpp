/*
 * Small helpers over byte strings: trimming, ASCII and Windows-1252 case folding and comparison,
 * NUL handling, strict whole-number parsing and CSV quoting. Each takes string_view input and
 * keeps no state.
 */
#include "util/text.h"

#include <algorithm>
#include <charconv>

namespace zr4 {

namespace {
// Moves both ends inward past trimmed characters; a text made only of them gives an empty view.
std::string_view trimIf(std::string_view text, bool (*isTrimmed)(char)) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

char lowerCp1252(char c) {
  const auto b = static_cast<unsigned char>(c);
  // In both ranges a capital sits 0x20 below its small letter: 'A' 0x41 becomes 0x61, and 0xC0
  // becomes 0xE0.
  if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A:  // S caron
    case 0x8C:  // OE
    case 0x8E:  // Z caron
      // These three capitals sit 0x10 below their small letters, so 0x8A becomes 0x9A.
      return static_cast<char>(b + 0x10);
    case 0x9F:  // Y diaeresis
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

std::string_view blankTrimmed(std::string_view text) {
  return trimIf(text, [](char c) { return c == ' '; });
}

std::string trimBlanks(std::string_view text) { return std::string(blankTrimmed(text)); }

std::string trimWhitespace(std::string_view text) {
  return std::string(trimIf(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }));
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string toLowerCp1252(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lowerCp1252);
  return out;
}

bool equalsNoCaseCp1252(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerCp1252(x) == lowerCp1252(y); });
}

// 5 gives " 5" and -5 gives "-5", so a number takes the same width as its negative.
std::string numberText(long long value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

std::string nulsToBlanks(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\0', ' ');
  return out;
}

std::string withoutNuls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\0') out.push_back(c);
  }
  return out;
}

std::optional<long long> parseWholeNumber(std::string_view text) {
  long long number = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus but no plus, so a leading plus is stepped over here; the first ==
  // last test then rejects "" and a lone "+".
  if (!text.empty() && text.front() == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, number);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return number;
}

void appendCsvQuoted(std::string& out, std::string_view text) {
  out += '"';
  // Copies the text up to and including each quote, then adds a second quote, so a"b becomes
  // "a""b".
  for (size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
    out.append(text.data(), quote + 1);
    out += '"';
  }
  out.append(text);
  out += '"';
}

}  // namespace zr4
