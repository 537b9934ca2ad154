#pragma once

#include <QWidget>

class QPushButton;

namespace zr4::ui {

class FolderBrowser;

// "Load work E-file": the user picks the folder that holds a work pair. The main window does the loading;
// closing the window from its frame counts as Cancel.
class LoadWorkWindow : public QWidget {
  Q_OBJECT

 public:
  LoadWorkWindow(const QString& startFolder, const QString& textExtension);

  FolderBrowser* browser() const { return browser_; }

 signals:
  void loadRequested(const QString& folder);
  void cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void finish(bool load);

  FolderBrowser* browser_;
  QPushButton* loadButton_;
  QPushButton* cancelButton_;
  bool finished_ = false;
};

}  // namespace zr4::ui
