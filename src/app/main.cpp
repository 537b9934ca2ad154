#include <QApplication>
#include <QFileInfo>

#include "common/app_context.h"
#include "common/dialogs.h"
#include "main/main_window.h"
#include "settings/game_resources.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZR4-Equipment editor");
  QApplication::setApplicationVersion(ZR4_VERSION_TEXT);

  auto context = std::make_unique<zr4::ui::AppContext>();
  context->resources.programFolder = QCoreApplication::applicationDirPath().toStdString();
  context->resources.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  for (const std::string& message : zr4::loadStartupResources(context->resources)) {
    zr4::ui::dialogs().inform(QString::fromStdString(message));
  }

  zr4::ui::MainWindow window(*context);
  QObject::connect(&window, &zr4::ui::MainWindow::exitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
  window.show();
  return QApplication::exec();
}
