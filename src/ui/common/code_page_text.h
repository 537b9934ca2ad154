#pragma once

#include <QString>
#include <optional>
#include <string>

namespace zr4::ui {

// A core message text (program texts are ASCII or UTF-8, unlike names and game texts).
inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// Core keeps names and texts as Windows-1252 bytes; the windows convert here.
QString fromCodePage(const std::string& bytes);
// Nothing when the text holds a character the code page cannot hold.
std::optional<std::string> toCodePage(const QString& text);
// The message shown when a typed text cannot be stored in the game's code page.
QString codePageRefusal(const QString& text);

}  // namespace zr4::ui
