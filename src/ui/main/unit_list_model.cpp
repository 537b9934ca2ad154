/*
 * Presents the document's unit list as a Qt table, reading every cell from the document on
 * request. Without a filter, model row r is list row r. With one, rows_ holds the ascending list
 * rows whose units match. listRow, modelRow, unitAtRow and rowOfUnit translate between model rows,
 * list rows and unit numbers through rows_. As a document observer the model gets unitChanged for
 * single edits, which inserts or removes rows, and listReset for wholesale changes, which rebuilds
 * rows_ inside a model reset.
 */
#include "main/unit_list_model.h"

#include <algorithm>

#include "common/code_page_text.h"
#include "model/unit_list.h"

namespace zr4::ui {

UnitListModel::UnitListModel(Document& document, const GameResources& resources, QObject* parent)
    : QAbstractTableModel(parent), document_(document), resources_(resources) {
  // Registered here and removed in the destructor, so the document must outlive the model.
  document_.addObserver(this);
}

UnitListModel::~UnitListModel() { document_.removeObserver(this); }

int UnitListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return filter_ ? static_cast<int>(rows_.size()) : document_.unitCount();
}

int UnitListModel::listRow(int modelRow) const {
  if (!filter_) return modelRow;
  // A model row outside rows_ gives -1 instead of indexing past the vector.
  return modelRow >= 0 && modelRow < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(modelRow)] : -1;
}

int UnitListModel::modelRow(int listRow) const {
  if (!filter_) return listRow;
  // The binary search relies on rows_ being ascending: with rows_ {2, 5, 9}, list row 5 gives
  // model row 1 and list row 6 gives -1.
  auto it = std::lower_bound(rows_.begin(), rows_.end(), listRow);
  return it != rows_.end() && *it == listRow ? static_cast<int>(it - rows_.begin()) : -1;
}

int UnitListModel::unitAtRow(int modelRow) const {
  const int row = listRow(modelRow);
  // -1 for a hidden row or one beyond the document's current unit count.
  return row >= 0 && row < document_.unitCount() ? document_.order()[static_cast<size_t>(row)] : -1;
}

// A unit not in the list gives -1 from the document, and modelRow passes -1 on in both modes.
int UnitListModel::rowOfUnit(int unit) const { return modelRow(document_.rowOfUnit(unit)); }

void UnitListModel::setFilter(std::optional<UnitQuery> filter) {
  // A new filter changes what every row means, so views get one full reset instead of row-by-row
  // changes.
  beginResetModel();
  filter_ = std::move(filter);
  applyFilter();
  endResetModel();
}

void UnitListModel::applyFilter() {
  // Cleared in every case, so no stale list rows remain once the filter is removed.
  rows_.clear();
  if (!filter_) return;
  const std::vector<int>& order = document_.order();
  for (int row = 0; row < document_.unitCount(); ++row) {
    // Rows are pushed in rising order, which the binary searches in modelRow and unitChanged need.
    if (filter_->matches(document_, order[static_cast<size_t>(row)])) rows_.push_back(row);
  }
}

int UnitListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kListColumnCount; }

QVariant UnitListModel::data(const QModelIndex& index, int role) const {
  // Rows past the current count answer with an empty value rather than reaching unitAtRow.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) {
    const int unit = unitAtRow(index.row());
    if (unit < 0) return {};
    return fromCodePage(unitListCell(document_, unit, index.column(), resources_.countryNames));
  }
  if (role == Qt::TextAlignmentRole) {
    // The number column is right-aligned so unit numbers line up by their last digit.
    return QVariant::fromValue(Qt::AlignVCenter | (index.column() == kListNumber ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

QVariant UnitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kListColumnCount) return {};
  if (role == Qt::DisplayRole) {
    const std::string_view header = kListHeaders[static_cast<size_t>(section)];
    // The hidden class-order column has no caption on screen, but screen readers list it: it gets a name.
    if (header.empty()) return tr("Class order");
    return QString::fromUtf8(header.data(), static_cast<int>(header.size()));
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter | (section == kListNumber ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

void UnitListModel::refreshAll() {
  // On an empty model index(-1, ...) would be invalid, so there is nothing to signal.
  if (rowCount() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, kListColumnCount - 1), {Qt::DisplayRole});
}

void UnitListModel::unitChanged(int unit) {
  if (filter_) {
    // The filter follows edits: a unit that no longer matches leaves the view, one that now does joins it.
    const int listRow = document_.rowOfUnit(unit);
    if (listRow < 0) return;
    // it is where listRow sits, or where it would go, so the same position serves removal and
    // insertion and keeps rows_ ascending. With rows_ {2, 9} and a unit at list row 5 that now
    // matches, at is 1, rows_ becomes {2, 5, 9} and model row 1 is inserted.
    auto it = std::lower_bound(rows_.begin(), rows_.end(), listRow);
    const bool shown = it != rows_.end() && *it == listRow;
    const bool matches = filter_->matches(document_, unit);
    const int at = static_cast<int>(it - rows_.begin());
    if (shown && !matches) {
      beginRemoveRows(QModelIndex(), at, at);
      rows_.erase(it);
      endRemoveRows();
      return;
    }
    if (!shown && matches) {
      beginInsertRows(QModelIndex(), at, at);
      rows_.insert(it, listRow);
      endInsertRows();
      return;
    }
    // A hidden unit that still does not match needs nothing; a shown one that still matches falls
    // through to a redraw of its row.
    if (!shown) return;
  }
  const int row = rowOfUnit(unit);
  if (row < 0) return;
  emit dataChanged(index(row, 0), index(row, kListColumnCount - 1), {Qt::DisplayRole});
}

void UnitListModel::listReset() {
  // The document has already changed; views must forget every row at once.
  beginResetModel();
  // rows_ is rebuilt between the reset calls, so views never read it half-built.
  applyFilter();
  endResetModel();
}

}  // namespace zr4::ui
