/*
 * Converts folder texts between core's byte strings and Qt strings. On Windows both directions go
 * through core's path conversion. Elsewhere, folderText keeps the local file-name decoding when it
 * round-trips exactly; otherwise it walks the bytes as UTF-8 and turns each byte that starts no
 * valid sequence into a code unit in U+DC80..U+DCFF. folderBytes turns those units back into the
 * same bytes, so a name that is not valid text survives editing in a text field.
 */
#include "common/folder_text.h"

#include <QByteArray>
#include <QFile>
#include <filesystem>

#include "io/platform.h"

namespace zr4::ui {

#ifdef _WIN32

// Windows names are UTF-16 and core's folder texts UTF-8, converted by core's own path rule (bytes that are
// no UTF-8, from a settings file written in the system code page, read as Windows-1252). QFile::encodeName
// would use the ANSI code page, which cannot hold every name.
QString folderText(const std::string& bytes) { return QString::fromStdWString(io::fsPath(bytes).native()); }

// The wide Qt text becomes a filesystem path, and core's pathText gives back its bytes in core's
// encoding.
std::string folderBytes(const QString& text) { return io::pathText(std::filesystem::path(text.toStdWString())); }

#else

namespace {

// Units U+DC80..U+DCFF are lone low surrogates, which decoded text never holds here, so each can
// stand for one raw byte 0x80..0xFF.
constexpr char16_t kEscapeBase = 0xDC00;

// Bytes below 0x80 always decode as themselves, so only the range for bytes 0x80..0xFF is ever
// produced.
bool isEscape(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

// The length of a valid UTF-8 sequence at `at`, or 0.
int utf8Length(const std::string& bytes, size_t at, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  int length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the string counts as invalid instead of being read past the
  // end.
  if (at + static_cast<size_t>(length) > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Overlong forms (e.g. C0 80, whose value 0 is below the two-byte minimum 0x80), values above
  // U+10FFFF and encoded surrogates are rejected, so each text has only one byte form.
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

QString folderText(const std::string& bytes) {
  const QByteArray raw = QByteArray::fromStdString(bytes);
  const QString decoded = QFile::decodeName(raw);
  // The plain decoding is kept only when encoding it gives back the same bytes; when decoding has
  // replaced an invalid byte, the re-encoded bytes differ and the escape walk runs instead.
  if (QFile::encodeName(decoded) == raw) return decoded;
  QString text;
  for (size_t at = 0; at < bytes.size();) {
    char32_t cp = 0;
    const int length = utf8Length(bytes, at, cp);
    if (length == 0) {
      // e.g. a lone byte 0xE9 with no continuation bytes becomes U+DCE9.
      text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
      ++at;
    } else {
      text += QString::fromUcs4(&cp, 1);
      at += static_cast<size_t>(length);
    }
  }
  return text;
}

std::string folderBytes(const QString& text) {
  bool escaped = false;
  for (QChar c : text) escaped = escaped || isEscape(c.unicode());
  // Without escapes the text holds no raw bytes, so the local file-name encoding writes it.
  if (!escaped) return QFile::encodeName(text).toStdString();
  std::string bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    // A surrogate pair is one code point outside the basic plane and is encoded together as four
    // UTF-8 bytes.
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      appendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
      ++i;
    } else if (isEscape(unit)) {
      bytes += static_cast<char>(unit - kEscapeBase);
    } else {
      // Every other unit is encoded as UTF-8 on its own; e.g. U+00E9 gives C3 A9.
      appendUtf8(bytes, unit);
    }
  }
  return bytes;
}

#endif

}  // namespace zr4::ui
