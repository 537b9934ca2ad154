/*
 * Wires a window's undo and redo to the shared document. A process-wide list of blockers, keyed by
 * their owning object, is asked before each undo, redo or history jump. UndoActions keeps the Edit
 * menu's action texts and enabled states in step through the document's observer calls and opens
 * one UndoHistoryWindow on request, which lists the history and moves to a chosen row. Both
 * classes register as observers in their constructors and unregister in their destructors.
 */
#include "common/edit_menu.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"
#include "common/dialogs.h"

namespace zr4::ui {

namespace {
// A function-local static, so the list exists before any window registers; one owner may hold
// several entries, and removeUndoBlocker drops them all together.
std::vector<std::pair<const QObject*, UndoBlocker>>& undoBlockers() {
  static std::vector<std::pair<const QObject*, UndoBlocker>> blockers;
  return blockers;
}
}  // namespace

void addUndoBlocker(const QObject* owner, UndoBlocker blocker) { undoBlockers().emplace_back(owner, std::move(blocker)); }

void removeUndoBlocker(const QObject* owner) {
  std::erase_if(undoBlockers(), [owner](const auto& entry) { return entry.first == owner; });
}

// Blockers are asked in registration order and the first non-empty reason wins; later blockers are
// not called, so the user sees one message at most.
bool undoRefused() {
  for (const auto& [owner, blocker] : undoBlockers()) {
    const QString reason = blocker();
    if (!reason.isEmpty()) {
      dialogs().inform(reason);
      return true;
    }
  }
  return false;
}

UndoHistoryWindow::UndoHistoryWindow(Document& document, QWidget* parent)
    : QWidget(parent, Qt::Tool), document_(document) {
  setObjectName(QStringLiteral("undoHistoryWindow"));
  setWindowTitle(tr("Undo history"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("undoHistoryList"));
  list_->setAccessibleName(tr("Undo history"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  resize(320, 400);
  refill();
  document_.addObserver(this);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row of -1 (no selection) or the step already current needs no move.
    if (row < 0 || row == document_.history().index()) return;
    if (undoRefused()) {
      // The user's click already moved the selection, so refilling puts it back on the current
      // step.
      refill();
      return;
    }
    BusyCursor busy;
    goToStep(document_, row);
  });
}

UndoHistoryWindow::~UndoHistoryWindow() { document_.removeObserver(this); }

void UndoHistoryWindow::documentChanged(const Document&, const DocumentChange&) { refill(); }

void UndoHistoryWindow::refill() {
  const UndoHistory& history = document_.history();
  // Blocking signals keeps clear and setCurrentRow from firing currentRowChanged, which would
  // otherwise move the document again.
  const QSignalBlocker blocker(list_);
  list_->clear();
  // Row k is the state after k steps; row 0 is the state the file was loaded or made in.
  list_->addItem(tr("<loaded file>"));
  for (int step = 0; step < history.stepCount(); ++step) list_->addItem(qs(history.stepName(step)));
  // Rows past the current index are redoable steps and shown grey; e.g. at index 2 of 4 steps,
  // rows 3 and 4 are grey.
  for (int row = history.index() + 1; row < list_->count(); ++row) list_->item(row)->setForeground(Qt::gray);
  list_->setCurrentRow(history.index());
}

UndoActions::UndoActions(Document& document, QWidget* window)
    : QObject(window), document_(document), window_(window) {
  // The undo and redo texts are left empty here; update(), called at the end of the constructor,
  // sets them.
  undo_ = new QAction(window);
  undo_->setObjectName(QStringLiteral("undoAction"));
  undo_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
  redo_ = new QAction(window);
  redo_->setObjectName(QStringLiteral("redoAction"));
  redo_->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
  history_ = new QAction(tr("Undo history..."), window);
  history_->setObjectName(QStringLiteral("undoHistoryAction"));
  connect(undo_, &QAction::triggered, this, [this] {
    if (undoRefused()) return;
    BusyCursor busy;
    undo(document_);
  });
  connect(redo_, &QAction::triggered, this, [this] {
    if (undoRefused()) return;
    BusyCursor busy;
    redo(document_);
  });
  connect(history_, &QAction::triggered, this, &UndoActions::showHistory);
  document_.addObserver(this);
  update();
}

UndoActions::~UndoActions() {
  document_.removeObserver(this);
  // The history window is parented to the main window, not to this object, so it is deleted here;
  // the QPointer is null if it was already destroyed.
  if (historyWindow_) delete historyWindow_.data();
}

void UndoActions::documentChanged(const Document&, const DocumentChange&) { update(); }

void UndoActions::update() {
  const UndoHistory& history = document_.history();
  undo_->setText(history.canUndo() ? tr("Undo ") + qs(history.undoName()) : tr("Undo"));
  redo_->setText(history.canRedo() ? tr("Redo ") + qs(history.redoName()) : tr("Redo"));
  undo_->setEnabled(history.canUndo());
  redo_->setEnabled(history.canRedo());
}

void UndoActions::showHistory() {
  // Created on the first request and reused afterwards; if Qt deletes it, the QPointer turns null
  // and the next request makes a new one.
  if (!historyWindow_) historyWindow_ = new UndoHistoryWindow(document_, window_);
  historyWindow_->show();
  historyWindow_->raise();
  historyWindow_->activateWindow();
}

QMenu* addEditMenu(QMenuBar* bar, Document& document, QWidget* window) {
  QMenu* menu = bar->addMenu(UndoActions::tr("&Edit"));
  menu->setObjectName(QStringLiteral("editMenu"));
  // The UndoActions object is parented to the window and lives as long as it; the menu holds only
  // its actions.
  auto* actions = new UndoActions(document, window);
  menu->addAction(actions->undoAction());
  menu->addAction(actions->redoAction());
  menu->addAction(actions->historyAction());
  return menu;
}

}  // namespace zr4::ui
