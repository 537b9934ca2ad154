#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "model/document.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;

namespace zr4::ui {

// A window holding work of the user's that is not in the document yet (typed cells, typed values) would
// have an undo or redo pass under it. While it does, it refuses them: its blocker gives the reason, or an
// empty text when it has no objection. Every way to undo or redo asks the blockers first.
using UndoBlocker = std::function<QString()>;
void addUndoBlocker(const QObject* owner, UndoBlocker blocker);
void removeUndoBlocker(const QObject* owner);
// The first objection of the blockers, shown to the user; true when there was one.
bool undoRefused();

// "Undo history": every step of the document's history, with the loaded state first; choosing a row
// undoes or redoes up to it.
class UndoHistoryWindow : public QWidget, private DocumentObserver {
  Q_OBJECT

 public:
  explicit UndoHistoryWindow(Document& document, QWidget* parent = nullptr);
  ~UndoHistoryWindow() override;

  QListWidget* list() const { return list_; }

 private:
  void documentChanged(const Document& document, const DocumentChange& change) override;
  void refill();

  Document& document_;
  QListWidget* list_ = nullptr;
};

// Keeps a window's Undo and Redo actions in step with the document's history.
class UndoActions : public QObject, private DocumentObserver {
  Q_OBJECT

 public:
  UndoActions(Document& document, QWidget* window);
  ~UndoActions() override;

  QAction* undoAction() const { return undo_; }
  QAction* redoAction() const { return redo_; }
  QAction* historyAction() const { return history_; }

 private:
  void documentChanged(const Document& document, const DocumentChange& change) override;
  void update();
  void showHistory();

  Document& document_;
  QWidget* window_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* history_ = nullptr;
  QPointer<UndoHistoryWindow> historyWindow_;
};

// Adds the Edit menu of a window that changes the document: "Undo <command>" (Ctrl+Z), "Redo <command>"
// (Ctrl+Shift+Z, Ctrl+Y) and "Undo history...". Commands that change the document in bulk are added to the
// menu returned, so every window's Edit menu starts the same.
QMenu* addEditMenu(QMenuBar* bar, Document& document, QWidget* window);

}  // namespace zr4::ui
