#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "common/app_context.h"

class QAction;
class QMenuBar;
class QWidget;

namespace zr4::ui {

class CompareWindow;
class MergeWindow;

// "Compare with..." and "Merge...": pick the other pairs the way Load From does, read them, and open the
// compare or merge window over the current file. The main window tells it when a file is open and
// updates itself on the signals.
class CompareCommands : public QObject {
  Q_OBJECT

 public:
  // `fileOpen` says whether a file is open to compare or merge.
  CompareCommands(AppContext& context, QWidget* mainWindow, std::function<bool()> fileOpen);
  ~CompareCommands() override;

  // Adds the "Compare" menu with both commands.
  void addMenu(QMenuBar* menuBar);
  // The main window decides when the commands are offered.
  void setCommandsEnabled(bool compare, bool merge);

  void compareWith();
  void mergeWith();

  CompareWindow* compareWindow() const;

 signals:
  // The current file was changed by taking values from the other file.
  void documentChanged();
  // The current file was replaced by a merged, unsaved file.
  void documentReplaced();
  void openUnitRequested(int unit);

 private:
  using PickedFn = void (CompareCommands::*)(const QString& folder);
  void pick(const QString& title, const QString& hint, const QString& button, const char* objectName, PickedFn picked);
  // Reads the pair in `folder` into a new document, or tells the user why not and gives null.
  std::unique_ptr<Document> readPair(const QString& folder);
  QString startFolder() const;
  void pickingDone();

  void compareFolderPicked(const QString& folder);
  void baseFolderPicked(const QString& folder);
  void theirsFolderPicked(const QString& folder);

  AppContext& context_;
  QWidget* mainWindow_;
  std::function<bool()> fileOpen_;
  QAction* compareAction_ = nullptr;
  QAction* mergeAction_ = nullptr;
  QPointer<QWidget> picker_;
  QPointer<CompareWindow> compareWindow_;
  std::unique_ptr<Document> mergeBase_;
  QString mergeBaseFolder_;
};

}  // namespace zr4::ui
