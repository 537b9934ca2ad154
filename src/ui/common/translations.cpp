/*
 * Installs the translators for Qt's own texts and this program's texts, and translates the one
 * start-up message the program adds itself. installTranslations loads the qtbase catalogue from
 * Qt's translations path. It then tries the zr4 catalogue in each folder from translationFolders
 * in order, stopping at the first one that loads.
 */
#include "common/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "settings/settings_file.h"

namespace zr4::ui {

QStringList translationFolders() {
  const QString bin = QCoreApplication::applicationDirPath();
  // cleanPath folds the "..": "/opt/zr4/bin/../share/..." becomes "/opt/zr4/share/...".
  return {QDir::cleanPath(bin + QStringLiteral("/../share/zr4-equipment-editor/translations")),
          bin + QStringLiteral("/translations"), QDir::cleanPath(bin + QStringLiteral("/../translations")),
          QDir::cleanPath(bin + QStringLiteral("/../../translations"))};
}

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
  // Parented to the application so an installed translator lives as long as it does; one that
  // fails to load is deleted at once.
  auto* qt = new QTranslator(&app);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  auto* own = new QTranslator(&app);
  for (const QString& folder : translationFolders()) {
    // The same translator object is retried folder by folder, and it is installed on the first
    // successful load.
    if (own->load(locale, QStringLiteral("zr4"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(own);
      return true;
    }
  }
  delete own;
  return false;
}

QString startupMessageText(const std::string& message, const std::string& settingsFolder) {
  // Only an exact match with the core's settings-not-found message for this folder is translated;
  // every other message passes through unchanged.
  if (message == settingsNotFoundInMessage(settingsFolder)) {
    return QCoreApplication::translate("zr4::ui::StartupMessages",
                                       "The 'zr4_equipment.ini' file was not found in %1, the folder where this "
                                       "program keeps its settings.\r\nChoose the \"Edit Folder Settings' Menu, "
                                       "and follow the instructions.")
        .arg(QString::fromStdString(settingsFolder));
  }
  return QString::fromStdString(message);
}

}  // namespace zr4::ui
