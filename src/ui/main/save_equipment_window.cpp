/*
 * A standalone window lets the user pick, and if needed create, the folder to save into; it saves
 * nothing itself. It reports the folder with saveRequested, or it reports cancelled. The folder
 * browser switches the Save and New Folder buttons on and off through folderValidChanged.
 * makeFolder creates a subfolder of the browser's current folder and moves the browser into it.
 * finish and closeEvent share finished_, so only one of the two signals is ever sent before the
 * window deletes itself on close.
 */
#include "main/save_equipment_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "main/folder_browser.h"

namespace zr4::ui {

SaveEquipmentWindow::SaveEquipmentWindow(const QString& startFolder)
    : QWidget(nullptr, Qt::Window),
      browser_(new FolderBrowser(startFolder, this)),
      newFolderEdit_(new QLineEdit(this)),
      newFolderButton_(new QPushButton(tr("New Folder"), this)),
      saveButton_(new QPushButton("Save Equip97.eqp and Equip97.txt(deu/fra)", this)),
      cancelButton_(new QPushButton("Cancel", this)) {
  setObjectName("saveEquipmentWindow");
  setWindowTitle("ZR4_Equipment_editor - Save Equipment");
  // The window deletes itself once closed, so a receiver must not keep its pointer after either
  // signal.
  setAttribute(Qt::WA_DeleteOnClose);
  newFolderEdit_->setObjectName("newFolderEdit");
  newFolderButton_->setObjectName("newFolderButton");
  saveButton_->setObjectName("saveEquipmentButton");
  cancelButton_->setObjectName("cancelButton");

  browser_->folderView()->setToolTip("Doubleclick to select a saving directory.");
  browser_->fileView()->setToolTip("This is the content of the directory you have currently selected.");
  saveButton_->setToolTip(
      "Click to save your work. If the equip97.* files allready exists in the chosen directory, you get "
      "prompted to overwrite.");
  cancelButton_->setToolTip("Click if you don't want to save anyway.");
  newFolderEdit_->setPlaceholderText(tr("Name of a new folder"));
  newFolderButton_->setToolTip(tr("Make a new folder inside the chosen folder and choose it."));

  auto* label = new QLabel(
      "This is where you save your Work. Choose the Folder you want to save your edited equip97.eqp and "
      "equip97.txt (deu/fra) files by using the blue drive.box and the green directory.box. If you allreadty "
      "have a equip97,* set in your directory, you will be prompted for overwriting the files. If you don't "
      "want to save, just click the Cancel button.",
      this);
  label->setObjectName("saveHelpLabel");
  label->setWordWrap(true);

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(newFolderEdit_, 1);
  folderRow->addWidget(newFolderButton_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveButton_);
  buttons->addWidget(cancelButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(browser_, 1);
  layout->addLayout(folderRow);
  layout->addLayout(buttons);
  resize(760, 520);

  connect(saveButton_, &QPushButton::clicked, this, [this] { finish(true); });
  // Save and New Folder follow the browser's judgement of the current folder: no saving into, and
  // no folder made inside, a folder it calls invalid.
  connect(browser_, &FolderBrowser::folderValidChanged, saveButton_, &QPushButton::setEnabled);
  connect(browser_, &FolderBrowser::folderValidChanged, newFolderButton_, &QPushButton::setEnabled);
  connect(cancelButton_, &QPushButton::clicked, this, [this] { finish(false); });
  connect(newFolderButton_, &QPushButton::clicked, this, &SaveEquipmentWindow::makeFolder);
  connect(newFolderEdit_, &QLineEdit::returnPressed, this, &SaveEquipmentWindow::makeFolder);
}

void SaveEquipmentWindow::makeFolder() {
  const QString name = newFolderEdit_->text().trimmed();
  if (name.isEmpty()) return;
  // A separator or a dot name would make or pick a folder somewhere other than directly inside the
  // chosen folder, so these names are refused with a message.
  if (name.contains('/') || name.contains('\\') || name == "." || name == "..") {
    dialogs().inform(tr("A folder name cannot contain \"/\" or \"\\\": %1").arg(name));
    return;
  }
  QDir parent(browser_->folder());
  // A folder that already exists is not an error: for example, typing "out" when "out" is there
  // just moves the browser into it.
  if (!parent.exists(name) && !parent.mkdir(name)) {
    dialogs().inform(tr("Unable to make the folder %1").arg(QDir::toNativeSeparators(parent.filePath(name))));
    return;
  }
  // The edit is cleared only on success, so a refused or failed name stays for correcting.
  newFolderEdit_->clear();
  browser_->setFolder(parent.filePath(name));
}

void SaveEquipmentWindow::finish(bool save) {
  // A second press after finishing does nothing, and so does Save while the browser calls the
  // folder invalid; the window then stays open.
  if (finished_ || (save && !browser_->folderValid())) return;
  finished_ = true;
  // The folder is read while the window is still whole; close() below deletes it.
  const QString folder = browser_->folder();
  // Hidden before the signal, so whatever the receiver shows (prompts, messages) does not sit
  // behind this window.
  hide();
  if (save) {
    emit saveRequested(folder);
  } else {
    emit cancelled();
  }
  // close() runs closeEvent, which sees finished_ already set and sends nothing more.
  close();
}

void SaveEquipmentWindow::closeEvent(QCloseEvent* event) {
  // Any close that did not go through finish, such as the frame's close box, counts as a Cancel.
  if (!finished_) {
    finished_ = true;
    emit cancelled();
  }
  event->accept();
}

}  // namespace zr4::ui
