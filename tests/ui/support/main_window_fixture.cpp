/*
 * Sets up the main window over a demo game folder and lets tests reach its controls by objectName.
 * The constructor writes the folder and sets the program folder before reading the start-up
 * resources, and reads those before it builds the window. The destructor closes any other windows
 * before the main window goes.
 */
#include "main_window_fixture.h"

#include <QAction>
#include <QTest>
#include <filesystem>

#include "io/paths.h"

namespace zr4::ui::test {

MainWindowFixture::MainWindowFixture(int unitCount, bool withSettings) {
  demo::DemoOptions options;
  options.unitCount = unitCount;
  layout = demo::demoLayout(temp.path());
  const Status written = demo::writeDemoFolder(temp.path(), options);
  // qFatal ends the run, since no test can go on without the folder.
  if (!written) qFatal("demo folder: %s", written.error().c_str());
  temp.write(context.resources.programFileName, "program");
  // The settings file is removed before the resources are read, so start-up finds none.
  if (!withSettings) std::filesystem::remove(io::joinPath(layout.programFolder, "zr4_equipment.ini"));
  context.resources.programFolder = layout.programFolder;
  startupMessages = loadStartupResources(context.resources);
  window = std::make_unique<MainWindow>(context);
  window->show();
}

MainWindowFixture::~MainWindowFixture() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Windows the test opened, such as editors and pickers, are closed before the main window is
    // destroyed.
    if (w != window.get() && w->isWindow() && w->isVisible()) w->close();
  }
  window.reset();
  // Runs the events that the closes and the destruction left pending.
  QApplication::processEvents();
}

QPushButton* MainWindowFixture::button(const char* name) const { return window->findChild<QPushButton*>(name); }

QAction* MainWindowFixture::action(const char* name) const { return window->findChild<QAction*>(name); }

bool MainWindowFixture::enabled(const char* name) const {
  // Buttons are looked up before actions; a name that is neither ends the run.
  if (QPushButton* b = button(name)) return b->isEnabled();
  if (QAction* a = action(name)) return a->isEnabled();
  qFatal("no control %s", name);
}

void MainWindowFixture::click(const char* name) const {
  QPushButton* b = button(name);
  if (!b) qFatal("no button %s", name);
  // Clicking a disabled button ends the run instead of passing silently.
  if (!b->isEnabled()) qFatal("button %s is disabled", name);
  QTest::mouseClick(b, Qt::LeftButton);
}

QWidget* MainWindowFixture::topLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Hidden windows never match, so a closed window reads as null.
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  }
  return nullptr;
}

}  // namespace zr4::ui::test
