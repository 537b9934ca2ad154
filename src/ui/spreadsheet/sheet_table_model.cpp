/*
 * Adapts a SheetGrid of code-page byte strings to Qt's table-model interface. data() converts a
 * cell's bytes to a QString when the view asks for it, and setData() converts typed text back,
 * refusing it with a message when the code page cannot hold it or when nameCellRefusal objects to
 * a name cell. Replacing the whole grid goes through a model reset, and row-count changes go
 * through insert and remove notifications. Pastes report the range they changed with dataChanged
 * so attached views repaint.
 */
#include "spreadsheet/sheet_table_model.h"

#include <algorithm>

#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "model/record_fields.h"
#include "sheet/apply_grid.h"

namespace zr4::ui {

SheetTableModel::SheetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Flat table: only the invisible root has rows, and any valid parent has none, as Qt expects of a
// table model.
int SheetTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rowCount(); }

int SheetTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kSheetColumns; }

QVariant SheetTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return fromCodePage(grid_.cell(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      // The name and icon-name columns align left; every other column aligns right.
      if (index.column() == kColumnName || index.column() == kColumnIconName) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only display text is customised; every other role falls back to Qt's default header data.
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    std::string_view header = sheetHeader(section);
    return QString::fromLatin1(header.data(), static_cast<qsizetype>(header.size()));
  }
  // Row headers count from 1, so row 0 shows as "1".
  return section + 1;
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool SheetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const QString text = value.toString();
  std::optional<std::string> bytes = toCodePage(text);
  if (!bytes) {
    // The count lets a caller that forced a commit compare refusals() before and after, and so
    // learn that the text did not land.
    ++refusals_;
    dialogs().inform(codePageRefusal(text));
    return false;
  }
  // Name cells get an extra check, which nameCellRefusal makes from the row and the encoded bytes.
  if (index.column() == kColumnName) {
    if (auto refusal = nameCellRefusal(index.row(), *bytes)) {
      ++refusals_;
      dialogs().inform(QString::fromStdString(refusal->message));
      return false;
    }
  }
  grid_.setCell(index.row(), index.column(), std::move(*bytes));
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

void SheetTableModel::setGrid(SheetGrid grid) {
  beginResetModel();
  grid_ = std::move(grid);
  endResetModel();
}

void SheetTableModel::setUnitRowCount(int rows) {
  const int old = grid_.rowCount();
  // Growing from 10 to 12 announces rows 10 and 11 as inserted; shrinking from 12 to 10 removes
  // those same two rows; an equal count signals nothing.
  if (rows > old) {
    beginInsertRows(QModelIndex(), old, rows - 1);
    grid_.setRowCount(rows);
    endInsertRows();
  } else if (rows < old) {
    beginRemoveRows(QModelIndex(), rows, old - 1);
    grid_.setRowCount(rows);
    endRemoveRows();
  }
}

void SheetTableModel::pasteAll(std::string_view text) {
  // On a refusal only the message is shown, and no change is signalled.
  if (auto refusal = pasteAllChecked(grid_, text)) {
    dialogs().inform(QString::fromStdString(refusal->message));
    return;
  }
  // A whole paste may touch any cell, so the entire grid is announced; an empty grid has no valid
  // index to name.
  if (grid_.rowCount() > 0) emit dataChanged(index(0, 0), index(grid_.rowCount() - 1, kSheetColumns - 1));
}

void SheetTableModel::pasteInto(const CellBlock& block, std::string_view text) {
  if (auto refusal = pasteBlockChecked(grid_, block, text)) {
    dialogs().inform(QString::fromStdString(refusal->message));
    return;
  }
  // The block may reach past the grid, so its end is clamped: a block over rows 5 to 20 in a
  // 10-row grid reports rows 5 to 9, and a block starting beyond the grid signals nothing.
  const int lastRow = std::min(block.lastRow, grid_.rowCount() - 1);
  const int lastColumn = std::min(block.lastColumn, kSheetColumns - 1);
  if (!block.empty() && block.firstRow <= lastRow && block.firstColumn <= lastColumn) {
    emit dataChanged(index(block.firstRow, block.firstColumn), index(lastRow, lastColumn));
  }
}

}  // namespace zr4::ui
