/*
 * Table model over a FileDiff between the current and the other document. diff_ holds every
 * differing row, and shown_ lists the positions of those the filter passes. rowAt maps a view row
 * through shown_ to its DiffRow. refresh and setFilter rebuild inside a model reset so attached
 * views drop stale rows and selections.
 */
#include "compare/compare_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "common/code_page_text.h"
#include "model/record_fields.h"

namespace zr4::ui {

CompareModel::CompareModel(const Document& current, const Document& other, QObject* parent)
    : QAbstractTableModel(parent), current_(current), other_(other) {
  // No reset is needed here because no view is attached yet.
  diff_ = diffDocuments(current_, other_);
  applyFilter();
}

void CompareModel::refresh() {
  beginResetModel();
  diff_ = diffDocuments(current_, other_);
  applyFilter();
  endResetModel();
}

void CompareModel::setFilter(const DiffFilter& filter) {
  beginResetModel();
  filter_ = filter;
  applyFilter();
  endResetModel();
}

void CompareModel::applyFilter() {
  shown_.clear();
  shown_.reserve(diff_.rows.size());
  // Positions are kept, not copies: with rows 0 to 4 and a filter passing 1 and 3, shown_ is {1,
  // 3} and view row 1 shows diff_.rows[3].
  for (size_t i = 0; i < diff_.rows.size(); ++i) {
    if (filter_.matches(diff_.rows[i])) shown_.push_back(static_cast<int>(i));
  }
}

int CompareModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CompareModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DiffRow& row = rowAt(index.row());
  const bool wholeUnit = row.column == kWholeUnit;
  // A whole-unit row below countA is a unit the current file has, so it exists only here; for
  // example, with countA 100, unit 110 exists only in the other file.
  const bool onlyHere = wholeUnit && row.unit < diff_.countA;
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case UnitColumn:
        return row.unit;
      case NameColumn:
        // The name is read from whichever document has the unit.
        return fromCodePage(row.unit < diff_.countA ? current_.name(row.unit) : other_.name(row.unit));
      case FieldColumn:
        if (!wholeUnit)
          return QString::fromLatin1(
              recordFields()[static_cast<size_t>(row.column)].name.data(),
              static_cast<qsizetype>(recordFields()[static_cast<size_t>(row.column)].name.size()));
        return onlyHere ? tr("(unit only in this file)") : tr("(unit only in the other file)");
      case ThisColumn:
        // A unit only in the other file has no value here, and one only in this file has none in
        // the Other column.
        return wholeUnit && !onlyHere ? tr("(none)") : fromCodePage(row.a);
      case OtherColumn:
        return onlyHere ? tr("(none)") : fromCodePage(row.b);
      default:
        return {};
    }
  }
  if (role == Qt::TextAlignmentRole && index.column() == UnitColumn) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (wholeUnit && role == Qt::FontRole) {
    QFont font;
    font.setItalic(true);
    return font;
  }
  // Whole-unit rows are italic, with a different background for "only here" and "only in the other
  // file".
  if (wholeUnit && role == Qt::BackgroundRole) return QBrush(onlyHere ? QColor(255, 236, 200) : QColor(214, 234, 255));
  return {};
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case UnitColumn:
      return tr("Unit");
    case NameColumn:
      return tr("Name");
    case FieldColumn:
      return tr("Field");
    case ThisColumn:
      return tr("This file");
    case OtherColumn:
      return tr("Other file");
    default:
      return {};
  }
}

}  // namespace zr4::ui
