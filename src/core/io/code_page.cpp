/*
 * Converts between Windows-1252 bytes and UTF-8 text. Bytes below 0x80 and from 0xA0 up stand for
 * the code point of the same value; only 0x80..0x9F go through kHigh, in both directions. The
 * UTF-8 side rests on utf8SequenceLength. Both isValidUtf8 and utf8ToCp1252 use it to step through
 * text one checked sequence at a time.
 */
#include "io/code_page.h"

#include <array>
#include <cstdint>

namespace zr4::io {

namespace {
// Code points of bytes 0x80..0x9F; 0 marks the five bytes that Windows-1252 leaves undefined,
// which are kept as the C1 control of the same value so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, which is enough for the code points below U+10000 that cp1252ToUtf8
// hands it.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Reverses cp1252CodePoint: code points with a byte of their own value return directly, and others
// are looked up in kHigh. Anything found in neither way gives nothing.
std::optional<char> encodeOne(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}
}  // namespace

char32_t cp1252CodePoint(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte; }

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Bytes from 0x80 up grow to two or three UTF-8 bytes; the extra eighth is only a first guess
  // for reserve.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else if (b < 0xA0) {
      appendUtf8(out, kHigh[b - 0x80]);
    } else {
      appendUtf8(out, b);
    }
  }
  return out;
}

size_t utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The second byte's range excludes the overlong forms (after E0, F0), the surrogates (after ED) and code
  // points past U+10FFFF (after F4).
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  // C0 and C1 are refused as leads because they could only start overlong two-byte forms. F5 and
  // above, and stray continuation bytes, fall to the final branch and give 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text counts as invalid.
  if (text.size() < length) return 0;
  const auto second = static_cast<uint8_t>(text[1]);
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((static_cast<uint8_t>(text[k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool isValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // At most four bytes, the longest sequence, are handed over; substr clamps at the end of the
    // text.
    const size_t length = utf8SequenceLength(text.substr(i, 4));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = utf8SequenceLength(utf8.substr(i, 4));
    if (length == 0) return std::nullopt;
    auto b = static_cast<uint8_t>(utf8[i]);
    // The lead keeps 7, 5, 4 or 3 payload bits depending on length, and each continuation byte
    // adds six: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9, written as byte 0xE9.
    char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    auto encoded = encodeOne(cp);
    // A single character without a Windows-1252 byte fails the whole conversion; it is not dropped
    // or replaced.
    if (!encoded) return std::nullopt;
    out.push_back(*encoded);
    i += length;
  }
  return out;
}

}  // namespace zr4::io
