#pragma once

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <memory>
#include <string>

#include "common/app_context.h"
#include "demo_folder.h"
#include "main/main_window.h"
#include "scripted_dialogs.h"
#include "temp_folder.h"

namespace zr4::ui::test {

// A demo game folder in a temporary folder, the resources read from it as at start-up, and the main
// window over them. Messages and questions go to `dialogs`.
struct MainWindowFixture {
  explicit MainWindowFixture(int unitCount = 12, bool withSettings = true);
  ~MainWindowFixture();

  // Finds a widget of the main window by objectName; fails the test through the returned null.
  QPushButton* button(const char* name) const;
  QAction* action(const char* name) const;
  bool enabled(const char* name) const;
  void click(const char* name) const;
  // The top-level window with this objectName, or null.
  static QWidget* topLevel(const char* name);

  zr4::test::TempFolder temp;
  demo::DemoLayout layout;
  AppContext context;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> startupMessages;
};

}  // namespace zr4::ui::test
