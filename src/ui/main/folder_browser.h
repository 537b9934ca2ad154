#pragma once

#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QTreeView;

namespace zr4::ui {

// The drive, folder and file lists of the two folder windows: a location chooser, a folder tree and the
// files of the chosen folder, all over the file system model.
class FolderBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit FolderBrowser(const QString& startFolder, QWidget* parent = nullptr);

  // The chosen folder, as an absolute path: the one the Folder box shows, typed or picked.
  QString folder() const;
  // False while the Folder box holds text that is not a folder that can be read; the windows' buttons
  // wait for a readable one.
  bool folderValid() const { return folderValid_; }
  // Shows a folder; false (nothing changes) when it cannot be read.
  bool setFolder(const QString& path);

  QTreeView* folderView() const { return folderView_; }
  QListView* fileView() const { return fileView_; }

 signals:
  void folderChanged(const QString& path);
  void folderValidChanged(bool valid);
  // A double-click on a folder of the tree.
  void folderActivated(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseLocation(int index);
  // The Folder box's text as typed: a readable folder becomes the chosen one at once, without Enter.
  void takeTypedFolder(const QString& text);
  void showFolder(const QString& clean);
  void setFolderValid(bool valid, const QString& text = QString());
  void fillLocations();

  QComboBox* locationBox_;
  QLineEdit* pathEdit_;
  QLabel* problemLabel_;
  QTreeView* folderView_;
  QListView* fileView_;
  QFileSystemModel* folderModel_;
  QFileSystemModel* fileModel_;
  QString folder_;
  bool followChosenFolder_ = true;
  bool folderValid_ = true;
};

}  // namespace zr4::ui
