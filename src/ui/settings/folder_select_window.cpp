/*
 * A standalone folder chooser wraps the shared folder browser and narrows its file pane to names
 * matching the given pattern. It reports the picked folder, with native separators, through
 * folderChosen, or reports cancelled. Use, Cancel, Escape and the frame's close box all end in
 * finish or closeEvent, which share finished_. So only one answer is sent before the window
 * deletes itself. Picking a location or folder that cannot be listed shows the drive error text
 * and sends the browser back to the home folder.
 */
#include "settings/folder_select_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "main/folder_browser.h"

namespace zr4::ui {

namespace {
bool readableFolder(const QString& path) {
  QFileInfo info(path);
  // Listing a directory's contents needs both read and execute permission, so a folder lacking
  // either counts as unreadable.
  return info.isDir() && info.isReadable() && info.isExecutable();
}
}  // namespace

// The location sits between ">" and "<", so blanks at either end of it stay visible in the
// message.
QString driveErrorText(const QString& location) {
  return "You are trying to access a Drive that isn't responding.\nDrive in error: >" + location +
         "<\nCheck that the Drive is working properly, and has a Diskette or CD-ROM inserted. Then try again.";
}

FolderSelectWindow::FolderSelectWindow(const QString& lookingFor, const QString& filePattern,
                                       const QString& startFolder)
    : QWidget(nullptr, Qt::Window),
      browser_(new FolderBrowser(startFolder, this)),
      lookingForLabel_(new QLabel(lookingFor, this)),
      useButton_(new QPushButton("Use directory", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
  setObjectName("folderSelectWindow");
  setWindowTitle("ZR4_equipment_editor - Folder select");
  setAttribute(Qt::WA_DeleteOnClose);
  lookingForLabel_->setObjectName("lookingForLabel");
  useButton_->setObjectName("useDirectoryButton");
  useButton_->setToolTip("Clicl here to use the directory you have chosen.");
  useButton_->setDefault(true);
  cancelButton_->setObjectName("browseCancelButton");
  cancelButton_->setToolTip("Click here to return without Selecting Directory.");
  browser_->fileView()->setToolTip("This list should show the filename you can read right above the list.");

  // When the file view's model is not a QFileSystemModel the cast gives null and the pattern is
  // simply not applied.
  if (auto* files = qobject_cast<QFileSystemModel*>(browser_->fileView()->model())) {
    files->setNameFilters({filePattern});
    // With disabling off, files that do not match are hidden from the list instead of shown greyed
    // out.
    files->setNameFilterDisables(false);
  }

  QFont bold = lookingForLabel_->font();
  bold.setBold(true);
  lookingForLabel_->setFont(bold);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(useButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lookingForLabel_);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
  resize(760, 480);

  connect(useButton_, &QPushButton::clicked, this, [this] { finish(true); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { finish(false); });
  // Escape answers as Cancel, like the Cancel button.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { finish(false); });

  // The browser quietly ignores places it cannot read; here the user is told.
  if (auto* locations = browser_->findChild<QComboBox*>("locationBox")) {
    connect(locations, &QComboBox::activated, this, [this, locations](int index) {
      // The path is taken from the item's data, not from its shown text.
      const QString location = locations->itemData(index).toString();
      if (!readableFolder(location)) refuseUnreadable(QDir::toNativeSeparators(location));
    });
  }
  auto* folderModel = qobject_cast<QFileSystemModel*>(browser_->folderView()->model());
  connect(browser_->folderView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, folderModel](const QModelIndex& index) {
            // A null model, or an invalid index such as a cleared current item, is skipped.
            if (!folderModel || !index.isValid()) return;
            const QString path = folderModel->filePath(index);
            if (!readableFolder(path)) refuseUnreadable(QDir::toNativeSeparators(path));
          });
}

// Native separators: on Windows, for example, "C:/Games" comes back as "C:\Games".
QString FolderSelectWindow::folder() const { return QDir::toNativeSeparators(browser_->folder()); }

void FolderSelectWindow::refuseUnreadable(const QString& location) {
  // Queued: the tree is still in the middle of changing its current folder.
  QMetaObject::invokeMethod(
      this,
      [this, location] {
        dialogs().inform(driveErrorText(location));
        // After the message the browser is moved to the home folder, away from the location that
        // failed.
        browser_->setFolder(QDir::homePath());
      },
      Qt::QueuedConnection);
}

void FolderSelectWindow::finish(bool use) {
  // The guard stops a second answer, for example from Escape pressed after Use.
  if (finished_) return;
  finished_ = true;
  // Hidden before the answer, so whatever the receiver does next is not hidden behind this window.
  hide();
  if (use) {
    emit folderChosen(folder());
  } else {
    emit cancelled();
  }
  // close() runs closeEvent, which finds finished_ set and sends no extra cancelled.
  close();
}

void FolderSelectWindow::closeEvent(QCloseEvent* event) {
  // The frame's close box is a Cancel.
  if (!finished_) {
    finished_ = true;
    emit cancelled();
  }
  event->accept();
}

}  // namespace zr4::ui
