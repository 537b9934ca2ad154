#pragma once

#include <QWidget>

class QComboBox;
class QFileSystemModel;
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

  // The chosen folder, as an absolute path.
  QString folder() const;
  // Shows a folder; false (nothing changes) when it cannot be read.
  bool setFolder(const QString& path);

  QTreeView* folderView() const { return folderView_; }
  QListView* fileView() const { return fileView_; }

 signals:
  void folderChanged(const QString& path);
  // A double-click on a folder of the tree.
  void folderActivated(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseLocation(int index);
  void fillLocations();

  QComboBox* locationBox_;
  QLineEdit* pathEdit_;
  QTreeView* folderView_;
  QListView* fileView_;
  QFileSystemModel* folderModel_;
  QFileSystemModel* fileModel_;
  QString folder_;
  bool followChosenFolder_ = true;
};

}  // namespace zr4::ui
