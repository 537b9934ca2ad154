/*
 * Runs the Compare and Merge commands. Each command opens a PairPickerWindow and disables the main
 * window until a folder is picked or the picker is cancelled. readPair then reads the pair in that
 * folder into a new Document. Compare needs one pick and opens a CompareWindow over the current
 * document, closing any earlier one. Merge chains two picks, holding the base Document in
 * mergeBase_ between them, and then opens a MergeWindow with base and theirs. The windows' signals
 * are relayed as documentChanged, documentReplaced and openUnitRequested.
 */
#include "compare/compare_commands.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "compare/compare_window.h"
#include "compare/merge_window.h"
#include "compare/pair_picker_window.h"
#include "model/equipment_file.h"
#include "model/unit_operations.h"

namespace zr4::ui {

CompareCommands::CompareCommands(AppContext& context, QWidget* mainWindow, std::function<bool()> fileOpen)
    : QObject(mainWindow), context_(context), mainWindow_(mainWindow), fileOpen_(std::move(fileOpen)) {}

CompareCommands::~CompareCommands() {
  // The picker and compare window have no parent, so they are deleted here; QPointer is null once
  // a window has already gone (the compare window deletes itself on close), so only live ones are
  // deleted.
  if (picker_) delete picker_.data();
  if (compareWindow_) delete compareWindow_.data();
}

CompareWindow* CompareCommands::compareWindow() const { return compareWindow_; }

void CompareCommands::addMenu(QMenuBar* menuBar) {
  QMenu* menu = menuBar->addMenu(tr("C&ompare"));
  menu->setObjectName("compareMenu");
  compareAction_ = menu->addAction(tr("Compare with..."));
  compareAction_->setObjectName("compareAction");
  compareAction_->setToolTip(tr("List the fields that differ between this file and another pair."));
  connect(compareAction_, &QAction::triggered, this, &CompareCommands::compareWith);
  mergeAction_ = menu->addAction(tr("Merge..."));
  mergeAction_->setObjectName("mergeAction");
  mergeAction_->setToolTip(tr("Merge this file (ours) with their mod of the same base file."));
  connect(mergeAction_, &QAction::triggered, this, &CompareCommands::mergeWith);
}

void CompareCommands::setCommandsEnabled(bool compare, bool merge) {
  compareAction_->setEnabled(compare);
  mergeAction_->setEnabled(merge);
}

QString CompareCommands::startFolder() const {
  const QString work = QString::fromStdString(context_.document.workFolder());
  // The picker starts in the current work folder while that still exists, otherwise in the home
  // folder.
  if (!work.isEmpty() && QDir(work).exists()) return work;
  return QDir::homePath();
}

void CompareCommands::pick(const QString& title, const QString& hint, const QString& button, const char* objectName,
                           PickedFn picked) {
  auto* window = new PairPickerWindow(title, hint, button, startFolder());
  window->setObjectName(objectName);
  // picker_ only remembers the latest picker, for the destructor.
  picker_ = window;
  // pickingDone runs before the step handler, so in a merge the base handler can open the "theirs"
  // picker and disable the main window again.
  connect(window, &PairPickerWindow::picked, this, [this, picked](const QString& folder) {
    pickingDone();
    (this->*picked)(folder);
  });
  connect(window, &PairPickerWindow::cancelled, this, [this] {
    // Cancelling drops any base already read, so the next merge starts from its first pick.
    mergeBase_.reset();
    pickingDone();
  });
  // As with Load From, the main window waits for the picker.
  mainWindow_->setEnabled(false);
  window->show();
  window->raise();
  window->activateWindow();
}

void CompareCommands::pickingDone() {
  mainWindow_->setEnabled(true);
  mainWindow_->raise();
  mainWindow_->activateWindow();
}

std::unique_ptr<Document> CompareCommands::readPair(const QString& folderText) {
  // The picked folder becomes a native-separator UTF-8 string, the form passed to the refusal
  // check and the loader.
  const std::string folder = QDir::toNativeSeparators(folderText).toStdString();
  const std::string& extension = context_.resources.settings.textExtension;
  // A refused folder is reported and no document is created.
  if (const std::optional<std::string> refusal = workFolderRefusal(folder, extension)) {
    dialogs().inform(fromCodePage(*refusal));
    return nullptr;
  }
  auto document = std::make_unique<Document>();
  LoadResult result;
  {
    BusyCursor busy;
    // The busy cursor is scoped to the load alone, so the message dialogs below appear with the
    // normal cursor.
    result = loadEquipmentFile(*document, folder, folder, extension);
  }
  // Messages are shown even after a successful load, one dialog each.
  for (const std::string& message : result.messages) dialogs().inform(fromCodePage(message));
  if (!result.loaded) return nullptr;
  return document;
}

void CompareCommands::compareWith() {
  // With no file open, the command does nothing.
  if (!fileOpen_()) return;
  const QString extension = fromCodePage(context_.resources.settings.textExtension);
  pick(tr("Compare with"),
       tr("Choose the folder that holds the equip97.eqp and equip97.%1 to compare the current file with.")
           .arg(extension),
       tr("Compare with this E-file"), "comparePicker", &CompareCommands::compareFolderPicked);
}

void CompareCommands::compareFolderPicked(const QString& folder) {
  std::unique_ptr<Document> other = readPair(folder);
  if (!other) return;
  // Only one compare window is kept: the earlier one is closed, which deletes it, before the new
  // one takes compareWindow_.
  if (compareWindow_) compareWindow_->close();
  // The window takes ownership of the other document; the current one is shared by reference.
  auto* window = new CompareWindow(context_.document, std::move(other), QDir::toNativeSeparators(folder));
  compareWindow_ = window;
  connect(window, &CompareWindow::documentChanged, this, &CompareCommands::documentChanged);
  connect(window, &CompareWindow::openUnitRequested, this, &CompareCommands::openUnitRequested);
  window->show();
  window->raise();
  window->activateWindow();
}

void CompareCommands::mergeWith() {
  if (!fileOpen_()) return;
  // No change question: the merged file is one undo step over the current one, and neither the files on disk
  // nor the work folder change until the user saves.
  const QString extension = fromCodePage(context_.resources.settings.textExtension);
  pick(tr("Merge: the base E-file"),
       tr("The current file is ours. Choose the folder of the base file, the equip97.eqp and equip97.%1 that "
          "both mods started from.")
           .arg(extension),
       tr("Use as base"), "mergeBasePicker", &CompareCommands::baseFolderPicked);
}

void CompareCommands::baseFolderPicked(const QString& folder) {
  mergeBase_ = readPair(folder);
  // A failed read leaves mergeBase_ null and stops the merge before the second picker.
  if (!mergeBase_) return;
  mergeBaseFolder_ = QDir::toNativeSeparators(folder);
  const QString extension = fromCodePage(context_.resources.settings.textExtension);
  pick(tr("Merge: their E-file"),
       tr("Choose the folder of their mod, the equip97.eqp and equip97.%1 to merge into the current file.")
           .arg(extension),
       tr("Use as theirs"), "mergeTheirsPicker", &CompareCommands::theirsFolderPicked);
}

void CompareCommands::theirsFolderPicked(const QString& folder) {
  std::unique_ptr<Document> theirs = readPair(folder);
  // Moving the base out empties mergeBase_ whether or not this step succeeds, so no base outlives
  // the merge attempt.
  std::unique_ptr<Document> base = std::move(mergeBase_);
  if (!theirs || !base) return;
  // Unlike the compare window, the merge window is parented to the main window and is not tracked
  // here.
  auto* window = new MergeWindow(context_.document, std::move(base), std::move(theirs), mergeBaseFolder_,
                                 QDir::toNativeSeparators(folder), mainWindow_);
  connect(window, &MergeWindow::merged, this, &CompareCommands::documentReplaced);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace zr4::ui
