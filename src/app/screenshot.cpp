// Draws the editor's main window offscreen on a demo folder into a PNG picture, for the documentation and
// the AppStream data, in the language of the environment (LANG), and prints the menu bar's titles so that
// a script can tell which language the window speaks.
// Usage: zr4_screenshot DEMO_DIR OUT.png
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "common/app_context.h"
#include "common/translations.h"
#include "main/main_window.h"
#include "settings/game_resources.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZR4-Equipment editor");
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) {
    std::fputs("usage: zr4_screenshot DEMO_DIR OUT.png\n", stderr);
    return 2;
  }
  zr4::ui::installTranslations(app);
  const QString demo = QDir(args.at(1)).absolutePath();
  auto context = std::make_unique<zr4::ui::AppContext>();
  context->resources.programFolder = QFile::encodeName(demo).toStdString();
  zr4::loadStartupResources(context->resources);
  zr4::ui::MainWindow window(*context);
  window.resize(1000, 700);
  window.show();
  window.openWorkFolder(demo + QStringLiteral("/work"));
  QApplication::processEvents();
  if (!window.grab().save(args.at(2), "PNG")) {
    std::fprintf(stderr, "zr4_screenshot: cannot write %s\n", qPrintable(args.at(2)));
    return 1;
  }
  for (QAction* menu : window.menuBar()->actions()) std::printf("%s\n", qPrintable(menu->text().remove('&')));
  return 0;
}
