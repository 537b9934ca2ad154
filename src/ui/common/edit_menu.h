#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "model/document.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;

namespace zr4::ui {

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
