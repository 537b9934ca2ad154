#pragma once

#include <QLocale>
#include <QString>
#include <string>

class QCoreApplication;

namespace zr4::ui {

// The folders searched for this program's translations (zr4_de.qm, ...), in order: the installed
// share/zr4-equipment-editor/translations beside the program's bin folder, a translations folder beside
// the program (a portable copy), and the build folder's (for the programs and tests in it).
QStringList translationFolders();

// Loads Qt's own translations (qtbase_*.qm) and this program's for the locale, so that menus, messages and
// Qt's dialogs and buttons follow the user's language. English, the texts in the code, needs nothing.
// Returns whether this program's translation was found.
bool installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

// A start-up message of the core in the user's language, where it is one that the program itself adds
// (the settings searched for in the user's folder); the program's original messages stay as they are.
QString startupMessageText(const std::string& message, const std::string& settingsFolder);

}  // namespace zr4::ui
