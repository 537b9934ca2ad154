/*
 * Shows a folder browser with a pick button and a cancel button, and reports the outcome at most
 * once: picked with the folder, or cancelled. finish and closeEvent share finished_, so whichever
 * runs first emits, and the other stays silent.
 */
#include "compare/pair_picker_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/folder_browser.h"

namespace zr4::ui {

PairPickerWindow::PairPickerWindow(const QString& title, const QString& hint, const QString& buttonText,
                                   const QString& startFolder)
    : QWidget(nullptr, Qt::Window), browser_(new FolderBrowser(startFolder, this)) {
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* pickButton = new QPushButton(buttonText, this);
  pickButton->setObjectName("pickPairButton");
  pickButton->setDefault(true);
  auto* cancelButton = new QPushButton(tr("Cancel"), this);
  cancelButton->setObjectName("cancelButton");

  auto* label = new QLabel(hint, this);
  label->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(pickButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);
  resize(760, 480);

  connect(pickButton, &QPushButton::clicked, this, [this] { finish(true); });
  // The pick button follows the browser's validity; finish checks folderValid again, so Enter or a
  // click on an invalid folder does nothing.
  connect(browser_, &FolderBrowser::folderValidChanged, pickButton, &QPushButton::setEnabled);
  connect(cancelButton, &QPushButton::clicked, this, [this] { finish(false); });
}

void PairPickerWindow::finish(bool pick) {
  // The folder is read before hiding and the signal sent before close. Setting finished_ first
  // keeps closeEvent from adding a cancelled after picked.
  if (finished_ || (pick && !browser_->folderValid())) return;
  finished_ = true;
  const QString folder = browser_->folder();
  hide();
  if (pick) {
    emit picked(folder);
  } else {
    emit cancelled();
  }
  close();
}

void PairPickerWindow::closeEvent(QCloseEvent* event) {
  if (!finished_) {
    finished_ = true;
    emit cancelled();
  }
  event->accept();
}

}  // namespace zr4::ui
