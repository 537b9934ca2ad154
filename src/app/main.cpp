#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <memory>

#include "common/app_context.h"
#include "common/dialogs.h"
#include "main/main_window.h"
#include "settings/game_resources.h"

static int runEditor(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZR4-Equipment editor");
  QApplication::setApplicationVersion(ZR4_VERSION_TEXT);

  auto context = std::make_unique<zr4::ui::AppContext>();
  // Folder names stay the operating system's bytes, also when they are no valid UTF-8.
  context->resources.programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  context->resources.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  for (const std::string& message : zr4::loadStartupResources(context->resources)) {
    zr4::ui::dialogs().inform(QString::fromStdString(message));
  }

  zr4::ui::MainWindow window(*context);
  QObject::connect(&window, &zr4::ui::MainWindow::exitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
  window.show();
  return QApplication::exec();
}

int main(int argc, char** argv) {
  // The last line of defence: whatever escapes is reported with its reason, never an abort.
  try {
    return runEditor(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zr4_equip_edit: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zr4_equip_edit: unexpected failure\n");
  }
  return 1;
}
