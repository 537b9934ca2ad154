#include "common/code_page_text.h"

#include <array>

#include "io/code_page.h"

namespace zr4::ui {

QString fromCodePage(const std::string& bytes) {
  // Windows-1252 agrees with Latin-1 except in 0x80..0x9F, so large texts (the spreadsheet's clipboard
  // text) convert at Latin-1 speed with those 32 characters patched from the code page's own table.
  static const std::array<char16_t, 32> kHigh = [] {
    std::array<char16_t, 32> table{};
    for (size_t i = 0; i < table.size(); ++i) {
      table[i] = QString::fromStdString(io::cp1252ToUtf8(std::string(1, static_cast<char>(0x80 + i)))).at(0).unicode();
    }
    return table;
  }();
  QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  for (QChar& c : text) {
    if (c.unicode() >= 0x80 && c.unicode() < 0xA0) c = QChar(kHigh[c.unicode() - 0x80]);
  }
  return text;
}

std::optional<std::string> toCodePage(const QString& text) { return io::utf8ToCp1252(text.toStdString()); }

QString codePageRefusal(const QString& text) {
  return QStringLiteral("The text \"%1\" contains characters that cannot be stored in the game's files "
                        "(Windows-1252). Please use other characters.")
      .arg(text);
}

}  // namespace zr4::ui
