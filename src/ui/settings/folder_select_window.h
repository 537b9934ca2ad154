#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zr4::ui {

class FolderBrowser;

// The folder browser of the folder settings window: shows what is looked for, the folders, and the files
// of the chosen folder that match the pattern. It reports the chosen folder or the cancel and closes.
class FolderSelectWindow : public QWidget {
  Q_OBJECT

 public:
  FolderSelectWindow(const QString& lookingFor, const QString& filePattern, const QString& startFolder);

  FolderBrowser* browser() const { return browser_; }
  QString folder() const;

 signals:
  void folderChosen(const QString& folder);
  void cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void finish(bool use);
  // A location or folder that cannot be read gets the drive message, then the browse goes home.
  void refuseUnreadable(const QString& location);

  FolderBrowser* browser_;
  QLabel* lookingForLabel_;
  QPushButton* useButton_;
  QPushButton* cancelButton_;
  bool finished_ = false;
};

// The message shown when a location of the browser cannot be read.
QString driveErrorText(const QString& location);

}  // namespace zr4::ui
