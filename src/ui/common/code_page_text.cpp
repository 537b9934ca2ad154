#include "common/code_page_text.h"

#include "io/code_page.h"

namespace zr4::ui {

QString fromCodePage(const std::string& bytes) { return QString::fromStdString(io::cp1252ToUtf8(bytes)); }

std::optional<std::string> toCodePage(const QString& text) { return io::utf8ToCp1252(text.toStdString()); }

QString codePageRefusal(const QString& text) {
  return QStringLiteral("The text \"%1\" contains characters that cannot be stored in the game's files "
                        "(Windows-1252). Please use other characters.")
      .arg(text);
}

}  // namespace zr4::ui
