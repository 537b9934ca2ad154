#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zr4::ui {

class FolderBrowser;

// "Save Equipment": the user picks the folder to save the pair in. The main window does the saving;
// closing the window from its frame counts as Cancel.
class SaveEquipmentWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SaveEquipmentWindow(const QString& startFolder);

  FolderBrowser* browser() const { return browser_; }

 signals:
  void saveRequested(const QString& folder);
  void cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void finish(bool save);
  void makeFolder();

  FolderBrowser* browser_;
  QLineEdit* newFolderEdit_;
  QPushButton* newFolderButton_;
  QPushButton* saveButton_;
  QPushButton* cancelButton_;
  bool finished_ = false;
};

}  // namespace zr4::ui
