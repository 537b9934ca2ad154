#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "common/app_context.h"
#include "sheet/block_text.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zr4::ui {

class SheetTableModel;

// All units in one grid for clipboard exchange with a spreadsheet program. The grid is a copy of the
// store; only "Return and Use changes" writes it back. The window cannot be closed from its frame: it
// is left through its "Return to Main Screen" menu, which shows the main window again.
class SpreadsheetWindow : public QWidget {
  Q_OBJECT

 public:
  SpreadsheetWindow(AppContext& context, QWidget* mainWindow);
  ~SpreadsheetWindow() override;

  // Fills the grid from the document, shows this window and hides the main window.
  void openSheet();

  SheetTableModel* sheetModel() const { return model_; }
  QTableView* sheetView() const { return view_; }
  // The selection as one block of grid cells (the bounding block when the view holds several ranges).
  CellBlock selectedBlock() const;

 signals:
  void returnedToMain(bool applied);

 public slots:
  void copySelection();
  void copyAll();
  void showUnitCountFrame();
  void applyUnitCount();
  void pasteAll();
  void pasteSelection();
  void returnUsingChanges();
  void returnWithoutChanges();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildUnitCountFrame();
  void configureColumns();
  void leaveToMain(bool applied);
  void hideUnitCountFrame();
  void putOnClipboard(const CellBlock& block, const QString& caption);
  // The clipboard text in the code page, or nothing after telling the user why it cannot be pasted (the
  // message names the grid cell, counting from the paste's top left cell, of the first bad character).
  std::optional<std::string> clipboardText(int firstRow, int firstColumn);
  // Commands read the grid, so a cell still being typed is written into it first. False when the typed
  // text was refused; its editor then stays open.
  bool commitOpenEditor();
  // Asks before pasting text that does not look like grid rows of this many columns; true to paste.
  bool mayPaste(const std::string& text, int expectedColumns);

  AppContext& context_;
  QWidget* mainWindow_;
  SheetTableModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QGroupBox* unitCountFrame_ = nullptr;
  QLineEdit* unitCountEdit_ = nullptr;
  QPushButton* unitCountButton_ = nullptr;
  QAction* pasteAllAction_ = nullptr;
  std::array<int, kSheetFieldColumns> columnWidths_{};
};

}  // namespace zr4::ui
