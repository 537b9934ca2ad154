/*
 * A separate top-level picker window built around a FolderBrowser, with Load and Cancel buttons.
 * It loads nothing itself; it reports the outcome once, through loadRequested or cancelled. finish
 * and closeEvent share finished_, so whichever acts first (a button or the frame's close box)
 * decides the single signal. Load is enabled only while the browser reports a valid folder.
 */
#include "main/load_work_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/folder_browser.h"

namespace zr4::ui {

LoadWorkWindow::LoadWorkWindow(const QString& startFolder, const QString& textExtension)
    : QWidget(nullptr, Qt::Window),
      browser_(new FolderBrowser(startFolder, this)),
      loadButton_(new QPushButton(tr("Load Equip97.eqp and Equip97.txt"), this)),
      cancelButton_(new QPushButton(tr("Cancel"), this)) {
  setObjectName("loadWorkWindow");
  setWindowTitle("Load work E-file");
  setAttribute(Qt::WA_DeleteOnClose);
  loadButton_->setObjectName("loadWorkButton");
  cancelButton_->setObjectName("cancelButton");
  loadButton_->setDefault(true);

  auto* hint = new QLabel(
      tr("Choose the folder that holds equip97.eqp and equip97.%1, then click the load button.").arg(textExtension),
      this);
  hint->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(loadButton_);
  buttons->addWidget(cancelButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
  resize(760, 480);

  connect(loadButton_, &QPushButton::clicked, this, [this] { finish(true); });
  connect(browser_, &FolderBrowser::folderValidChanged, loadButton_, &QPushButton::setEnabled);
  connect(cancelButton_, &QPushButton::clicked, this, [this] { finish(false); });
}

void LoadWorkWindow::finish(bool load) {
  // A Load request while the folder is invalid does nothing, even if the button was still enabled.
  // Any call after the first is ignored.
  if (finished_ || (load && !browser_->folderValid())) return;
  finished_ = true;
  // The folder is read before close, because close with WA_DeleteOnClose ends the window's life.
  const QString folder = browser_->folder();
  hide();
  if (load) {
    emit loadRequested(folder);
  } else {
    emit cancelled();
  }
  // close runs closeEvent, which finds finished_ already set and emits nothing more.
  close();
}

void LoadWorkWindow::closeEvent(QCloseEvent* event) {
  // The frame's close box must not leave the main window disabled.
  if (!finished_) {
    finished_ = true;
    emit cancelled();
  }
  event->accept();
}

}  // namespace zr4::ui
