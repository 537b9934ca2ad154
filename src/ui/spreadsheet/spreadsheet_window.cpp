/*
 * Shows the shared document's units as an editable spreadsheet in a top-level window that takes
 * the main window's place while it is open. openSheet copies the document into a SheetTableModel,
 * and any edit, paste or row-count change marks that copy as edited. Only "Return and Use changes"
 * writes the copy back, through checkGrid and then applyGrid; "Return without changes" drops it.
 * Each command first commits an open cell editor and stops if the model refuses the text. While
 * the copy holds unreturned work, an undo blocker holds back document undo and redo; otherwise an
 * undo or redo reloads the grid.
 */
#include "spreadsheet/spreadsheet_window.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "common/edit_menu.h"
#include "io/code_page.h"
#include "model/record_fields.h"
#include "sheet/apply_grid.h"
#include "sheet/cell_number.h"
#include "sheet/paste_guard.h"
#include "spreadsheet/sheet_table_model.h"

namespace zr4::ui {

namespace {

const QString kCaption = QStringLiteral("Zadod-Evazud - SpreadSheetView.");
// "[*]": the platform's mark for unsaved work, shown while the document's changed flag is set.
const QString kModifiedMark = QStringLiteral("[*]");

// 15 twips make one pixel at 96 dpi; Qt scales pixels for high-DPI screens.
constexpr int pixels(int twips) { return twips / 15; }

}  // namespace

// Created with no parent, so it opens as its own top-level window; mainWindow_ is the window it
// hides and shows again.
SpreadsheetWindow::SpreadsheetWindow(AppContext& context, QWidget* mainWindow)
    : QWidget(nullptr), context_(context), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("spreadsheetWindow"));
  setWindowTitle(kCaption + kModifiedMark);
  resize(1200, 720);

  model_ = new SheetTableModel(this);
  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("sheetView"));
  view_->setModel(model_);
  // configureColumns measures the header texts through model_ and stores the widths that loadGrid
  // applies again after each reset.
  configureColumns();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(pixels(50), pixels(50), pixels(50), pixels(50));
  // buildMenus reaches this layout through layout() to install its menu bar, so the layout must
  // exist first.
  buildMenus();
  buildUnitCountFrame();
  // Anything that changes the grid after it was filled from the document is the user's work.
  auto edited = [this] { gridEdited_ = true; };
  connect(model_, &QAbstractItemModel::dataChanged, this, edited);
  connect(model_, &QAbstractItemModel::rowsInserted, this, edited);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, edited);
  connect(model_, &QAbstractItemModel::modelReset, this, edited);
  context_.document.addObserver(this);
  // The lambda returns no text while the window is hidden or holds nothing unreturned; an open
  // cell editor counts as unreturned work even before its text reaches the model.
  addUndoBlocker(this, [this]() -> QString {
    if (!isVisible()) return {};
    const QModelIndex current = view_->currentIndex();
    const bool typing = current.isValid() && view_->indexWidget(current) != nullptr;
    if (!gridEdited_ && !typing) return {};
    return tr("The spreadsheet holds changes that are not in the units yet. Choose \"Return and Use changes\" "
              "or \"Return without changes\" first, then undo or redo.");
  });
  layout->addWidget(view_, 1);
  layout->addWidget(unitCountFrame_, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch(0);
}

// Undoes both registrations made in the constructor.
SpreadsheetWindow::~SpreadsheetWindow() {
  removeUndoBlocker(this);
  context_.document.removeObserver(this);
}

void SpreadsheetWindow::documentChanged(const Document& document, const DocumentChange& change) {
  // The title's modified mark follows the document's changed flag on every notification, even when
  // the grid is not reloaded.
  setWindowModified(document.changed());
  // The grid is a copy: an undo or redo shows in it only while it holds nothing the user typed or pasted,
  // so that undoing never throws away unreturned work.
  if (!isVisible() || gridEdited_) return;
  // Only undo and redo reload the grid; any other change, including the one applyGrid makes,
  // leaves the copy as it is.
  if (change.cause != DocumentChange::Cause::Undo && change.cause != DocumentChange::Cause::Redo) return;
  loadGrid(document);
}

void SpreadsheetWindow::loadGrid(const Document& document) {
  model_->setGrid(gridFromDocument(document));
  // A model reset forgets section sizes; set them again.
  for (int column = 0; column < kSheetFieldColumns; ++column) {
    view_->setColumnWidth(column, columnWidths_[static_cast<size_t>(column)]);
  }
  // Columns from kSheetFieldColumns onward stay in the grid but are never shown.
  for (int column = kSheetFieldColumns; column < kSheetColumns; ++column) view_->setColumnHidden(column, true);
  if (model_->rowCount() > 0) view_->setCurrentIndex(model_->index(0, 0));
  // Cleared last, because the reset above emitted modelReset, which marks the grid edited.
  gridEdited_ = false;
}

void SpreadsheetWindow::buildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("sheetMenuBar"));
  static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);

  // Returns the action so that a caller can keep it, as pasteAllAction_ does.
  auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys,
                    void (SpreadsheetWindow::*slot)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };

  QMenu* mainMenu = bar->addMenu(QStringLiteral("Return to Main Screen"));
  mainMenu->setObjectName(QStringLiteral("returnMenu"));
  add(mainMenu, "returnUsingChangesAction", QStringLiteral("Return and Use changes"),
      QKeySequence(QStringLiteral("Ctrl+S")), &SpreadsheetWindow::returnUsingChanges);
  add(mainMenu, "returnWithoutChangesAction", QStringLiteral("Return without changes"),
      QKeySequence(QStringLiteral("Ctrl+U")), &SpreadsheetWindow::returnWithoutChanges);

  QMenu* selectionMenu = bar->addMenu(QStringLiteral("Selection Copy/Paste"));
  selectionMenu->setObjectName(QStringLiteral("selectionMenu"));
  add(selectionMenu, "copySelectionAction", QStringLiteral("Copy Selection to Clipboard"),
      QKeySequence(QStringLiteral("Ctrl+C")), &SpreadsheetWindow::copySelection);
  add(selectionMenu, "pasteSelectionAction", QStringLiteral("Paste Selection from Clipboard"),
      QKeySequence(QStringLiteral("Ctrl+V")), &SpreadsheetWindow::pasteSelection);

  QMenu* totalMenu = bar->addMenu(QStringLiteral("Total File Copy/Paste"));
  totalMenu->setObjectName(QStringLiteral("totalMenu"));
  add(totalMenu, "copyAllAction", QStringLiteral("Copy All Units to Clipboard"), QKeySequence(Qt::Key_F5),
      &SpreadsheetWindow::copyAll);
  add(totalMenu, "setUnitCountAction", QStringLiteral("Set Number Of Unts in Clipboard"),
      QKeySequence(QStringLiteral("Ctrl+N")), &SpreadsheetWindow::showUnitCountFrame);
  pasteAllAction_ = add(totalMenu, "pasteAllAction", QStringLiteral("Paste All Units from Clipboard"),
                        QKeySequence(Qt::Key_F6), &SpreadsheetWindow::pasteAll);

  addEditMenu(bar, context_.document, this);
}

void SpreadsheetWindow::buildUnitCountFrame() {
  unitCountFrame_ = new QGroupBox(QStringLiteral("Number of Units in Clipboard Data"), this);
  unitCountFrame_->setObjectName(QStringLiteral("unitCountFrame"));
  unitCountEdit_ = new QLineEdit(unitCountFrame_);
  unitCountEdit_->setObjectName(QStringLiteral("unitCountEdit"));
  unitCountEdit_->setMaxLength(40);
  unitCountButton_ = new QPushButton(QStringLiteral("Set number of Units"), unitCountFrame_);
  unitCountButton_->setObjectName(QStringLiteral("setUnitCountButton"));
  auto* row = new QHBoxLayout(unitCountFrame_);
  row->addWidget(unitCountEdit_);
  row->addWidget(unitCountButton_);
  // 5200 twips give 346 pixels after integer division.
  unitCountFrame_->setMinimumWidth(pixels(5200));
  // Stays hidden until the unit-count command shows it in place of the grid.
  unitCountFrame_->hide();

  connect(unitCountButton_, &QPushButton::clicked, this, &SpreadsheetWindow::applyUnitCount);
  connect(unitCountEdit_, &QLineEdit::returnPressed, this, &SpreadsheetWindow::applyUnitCount);
  // Escape leaves the box without changing the grid.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), unitCountFrame_);
  // Escape acts only while focus is inside the frame, so it never fires in the grid.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &SpreadsheetWindow::hideUnitCountFrame);
}

void SpreadsheetWindow::configureColumns() {
  view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectItems);
  view_->setWordWrap(false);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // With AnyKeyPressed, typing on a selected cell starts editing it.
  view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);

  QHeaderView* columns = view_->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  // The minimum is 20 pixels and the default 53 (800 twips).
  columns->setMinimumSectionSize(pixels(300));
  columns->setDefaultSectionSize(pixels(800));
  // Headers such as "Ranged Def.Mod" take two lines in their narrow columns.
  columns->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  // Room for two lines of header text plus 8 pixels.
  columns->setFixedHeight(2 * columns->fontMetrics().height() + 8);
  columns->setHighlightSections(true);

  // 800 twips per column (2500 for the name), widened where a word of the header would not fit in this
  // font, so that no header word is cut.
  const QFontMetrics metrics = columns->fontMetrics();
  // The padding is two header margins of the current style plus 4 pixels.
  const int padding = 2 * columns->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, columns) + 4;
  for (int column = 0; column < kSheetFieldColumns; ++column) {
    // The name column starts at 166 pixels and the others at 53; a header word measuring 70 pixels
    // with a padding of 12 widens its column to 82.
    int width = pixels(column == kColumnName ? 2500 : 800);
    const QString header = model_->headerData(column, Qt::Horizontal).toString();
    for (const QString& word : header.split(QLatin1Char(' ')))
      width = std::max(width, metrics.horizontalAdvance(word) + padding);
    columnWidths_[static_cast<size_t>(column)] = width;
  }

  QHeaderView* rows = view_->verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height of one text line plus 6 pixels.
  rows->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SpreadsheetWindow::openSheet() {
  {
    BusyCursor busy;
    setWindowTitle(kCaption + kModifiedMark);
    setWindowModified(context_.document.changed());
    // Makes sure the grid, not the unit-count frame, is visible.
    hideUnitCountFrame();
    loadGrid(context_.document);
    view_->scrollToTop();
  }
  show();
  raise();
  activateWindow();
  // The main window is hidden only after this one is shown and active.
  if (mainWindow_) mainWindow_->hide();
  view_->setFocus();
}

CellBlock SpreadsheetWindow::selectedBlock() const {
  const QItemSelection selection = view_->selectionModel()->selection();
  // With no selection the current cell alone is the block; with no current cell either, an empty
  // block is returned.
  if (selection.isEmpty()) {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return {};
    return CellBlock{current.row(), current.column(), current.row(), current.column()};
  }
  CellBlock block{selection.first().top(), selection.first().left(), selection.first().bottom(),
                  selection.first().right()};
  // The bounding rectangle of all ranges: rows 2 to 4 in column 1 together with rows 3 to 6 in
  // columns 2 to 3 give rows 2 to 6, columns 1 to 3.
  for (const QItemSelectionRange& range : selection) {
    block.firstRow = std::min(block.firstRow, range.top());
    block.firstColumn = std::min(block.firstColumn, range.left());
    block.lastRow = std::max(block.lastRow, range.bottom());
    block.lastColumn = std::max(block.lastColumn, range.right());
  }
  return block;
}

bool SpreadsheetWindow::commitOpenEditor() {
  // The open cell editor is the current cell's index widget; the grid sets no other.
  const QModelIndex current = view_->currentIndex();
  QWidget* editor = current.isValid() ? view_->indexWidget(current) : nullptr;
  if (!editor) return true;
  QAbstractItemDelegate* delegate = view_->itemDelegateForIndex(current);
  const int refusalsBefore = model_->refusals();
  // commitData makes the delegate write the editor's text through setData, which counts a refusal.
  emit delegate->commitData(editor);
  // A refused text stays in its open editor to be corrected, and the command waits.
  if (model_->refusals() != refusalsBefore) return false;
  // The editor closes only once its text has been accepted.
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

void SpreadsheetWindow::putOnClipboard(const CellBlock& block, const QString& caption) {
  // The title shows the progress caption while the copy runs, and the usual caption afterwards.
  setWindowTitle(caption + kModifiedMark);
  {
    BusyCursor busy;
    // blockText builds the block's text from the code-page cells; fromCodePage turns it into a
    // QString for the clipboard.
    QGuiApplication::clipboard()->setText(fromCodePage(blockText(model_->grid(), block)));
  }
  setWindowTitle(kCaption + kModifiedMark);
}

void SpreadsheetWindow::copySelection() {
  if (!commitOpenEditor()) return;
  putOnClipboard(selectedBlock(),
                 QStringLiteral("Copying selected data to clipboard - this may take several minuttes..."));
}

void SpreadsheetWindow::copyAll() {
  if (!commitOpenEditor()) return;
  const CellBlock block = allUnitsBlock(model_->grid());
  // A non-empty block is selected as well, so the copied range is visible.
  if (!block.empty()) {
    view_->selectionModel()->select(QItemSelection(model_->index(block.firstRow, block.firstColumn),
                                                   model_->index(block.lastRow, block.lastColumn)),
                                    QItemSelectionModel::ClearAndSelect);
  }
  putOnClipboard(
      block, QStringLiteral("Copying All data to clipboard - this may take up to 5 minuttes...take a beer and relax."));
}

std::optional<std::string> SpreadsheetWindow::clipboardText(int firstRow, int firstColumn) {
  const QString text = QGuiApplication::clipboard()->text();
  // An empty clipboard is reported, and nothing is pasted.
  if (text.isEmpty()) {
    dialogs().inform(QStringLiteral("The clipboard holds no text. Nothing was pasted."));
    return std::nullopt;
  }
  const std::string utf8 = text.toStdString();
  std::optional<std::string> bytes = io::utf8ToCp1252(utf8);
  if (!bytes) {
    // Named where the character would have landed in the grid, so that the user finds it in the source.
    const TextCell at = firstUnencodableCell(utf8).value_or(TextCell{});
    const int row = firstRow + at.row;
    const int column = firstColumn + at.column;
    const QString columnName = column < kSheetColumns
                                   ? QStringLiteral("\"%1\"").arg(QString::fromLatin1(sheetHeader(column)))
                                   : QString::number(column + 1);
    dialogs().inform(QStringLiteral("The clipboard text contains characters that cannot be stored in the game's "
                                    "files (Windows-1252), the first in row %1, column %2. Nothing was pasted.")
                         .arg(row + 1)
                         .arg(columnName));
  }
  // Empty after a failed conversion, once the message has been shown.
  return bytes;
}

bool SpreadsheetWindow::mayPaste(const std::string& text, int expectedColumns) {
  const std::optional<std::string> question = pasteGuardQuestion(text, expectedColumns);
  // With no question the paste goes ahead; otherwise only a Yes answer lets it go ahead.
  return !question || dialogs().askYesNo(fromCodePage(*question)) == Dialogs::Answer::Yes;
}

void SpreadsheetWindow::pasteAll() {
  if (!commitOpenEditor()) return;
  std::optional<std::string> text = clipboardText(0, 0);
  if (!text) return;
  if (!mayPaste(*text, kSheetFieldColumns)) return;
  // The busy cursor lasts until the function returns, covering both the selection and the paste.
  BusyCursor busy;
  // All visible field columns are selected first, showing the range that a whole paste replaces.
  if (model_->rowCount() > 0) {
    view_->selectionModel()->select(
        QItemSelection(model_->index(0, 0), model_->index(model_->rowCount() - 1, kSheetFieldColumns - 1)),
        QItemSelectionModel::ClearAndSelect);
  }
  model_->pasteAll(*text);
}

void SpreadsheetWindow::pasteSelection() {
  if (!commitOpenEditor()) return;
  const CellBlock block = selectedBlock();
  // An empty block means no cell to paste into, so nothing happens.
  if (block.empty()) return;
  std::optional<std::string> text = clipboardText(block.firstRow, block.firstColumn);
  if (!text) return;
  // A selection takes as many columns as it is wide.
  if (!mayPaste(*text, block.lastColumn - block.firstColumn + 1)) return;
  model_->pasteInto(block, *text);
}

void SpreadsheetWindow::showUnitCountFrame() {
  if (!commitOpenEditor()) return;
  // The grid is hidden while the frame shows; hideUnitCountFrame reverses this.
  view_->hide();
  unitCountFrame_->show();
  // Prefilled with the current row count and selected, so typing replaces it.
  unitCountEdit_->setText(QString::number(model_->rowCount()));
  unitCountEdit_->selectAll();
  unitCountEdit_->setFocus();
  pasteAllAction_->setEnabled(true);
}

void SpreadsheetWindow::hideUnitCountFrame() {
  unitCountFrame_->hide();
  view_->show();
  view_->setFocus();
}

void SpreadsheetWindow::applyUnitCount() {
  const UnitCountEntry entry = readUnitCountEntry(unitCountEdit_->text().toStdString());
  // Unreadable text is ignored, while a count that is too large or not whole gets a message; in
  // all three cases the frame stays open for retyping.
  switch (entry.kind) {
    case UnitCountEntry::Kind::NotANumber:
      return;
    case UnitCountEntry::Kind::TooMany:
      dialogs().inform(QStringLiteral("This Editor only support 5000 units, please retype."));
      return;
    case UnitCountEntry::Kind::NotWhole:
      dialogs().inform(QStringLiteral("The number of units must be a whole number from 0 to %1, please retype.")
                           .arg(kMaxSettableUnits));
      return;
    case UnitCountEntry::Kind::Accepted:
      break;
  }
  // Only an accepted count resizes the grid, and the frame then closes.
  model_->setUnitRowCount(entry.count);
  hideUnitCountFrame();
}

void SpreadsheetWindow::returnWithoutChanges() {
  // The copy is dropped; the reset marks it edited, but a hidden window neither holds back undo
  // nor reloads, and openSheet reloads it and clears the mark.
  model_->setGrid(SheetGrid());
  leaveToMain(false);
}

void SpreadsheetWindow::returnUsingChanges() {
  if (!commitOpenEditor()) return;
  // An empty grid is left without applying anything and is reported as not applied.
  if (model_->rowCount() == 0) {
    leaveToMain(false);
    return;
  }
  // A refused grid leaves the document untouched; the offending cell is made current and scrolled
  // into view before the message, and the window stays open.
  if (std::optional<GridRefusal> refusal = checkGrid(model_->grid())) {
    hideUnitCountFrame();
    const QModelIndex cell = model_->index(refusal->row, refusal->column);
    view_->setCurrentIndex(cell);
    view_->scrollTo(cell);
    dialogs().inform(QString::fromStdString(refusal->message));
    return;
  }
  Status status;
  {
    BusyCursor busy;
    status = applyGrid(context_.document, model_->grid());
  }
  // On a failed apply the message is shown and the window stays open with the grid as it was.
  if (!status) {
    dialogs().inform(QString::fromStdString(status.error()));
    return;
  }
  // The copy is dropped only after a successful apply.
  model_->setGrid(SheetGrid());
  leaveToMain(true);
}

void SpreadsheetWindow::leaveToMain(bool applied) {
  // Hides the frame, shows the main window, hides this one and only then signals whether the grid
  // was applied.
  hideUnitCountFrame();
  if (mainWindow_) mainWindow_->show();
  hide();
  emit returnedToMain(applied);
}

// Closing is ignored, so the window can be left only through the two return commands, which decide
// what happens to the copy.
void SpreadsheetWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace zr4::ui
