#include "common/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace zr4::ui {

QStringList translationFolders() {
  const QString bin = QCoreApplication::applicationDirPath();
  return {QDir::cleanPath(bin + QStringLiteral("/../share/zr4-equipment-editor/translations")),
          bin + QStringLiteral("/translations"), QDir::cleanPath(bin + QStringLiteral("/../../translations"))};
}

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
  auto* qt = new QTranslator(&app);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  auto* own = new QTranslator(&app);
  for (const QString& folder : translationFolders()) {
    if (own->load(locale, QStringLiteral("zr4"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(own);
      return true;
    }
  }
  delete own;
  return false;
}

}  // namespace zr4::ui
