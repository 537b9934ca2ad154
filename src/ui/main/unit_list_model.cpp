#include "main/unit_list_model.h"

#include "common/code_page_text.h"
#include "model/unit_list.h"

namespace zr4::ui {

UnitListModel::UnitListModel(Document& document, const GameResources& resources, QObject* parent)
    : QAbstractTableModel(parent), document_(document), resources_(resources) {
  document_.addObserver(this);
}

UnitListModel::~UnitListModel() { document_.removeObserver(this); }

int UnitListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : document_.unitCount(); }

int UnitListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kListColumnCount; }

QVariant UnitListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= document_.unitCount()) return {};
  if (role == Qt::DisplayRole) {
    const int unit = document_.order()[static_cast<size_t>(index.row())];
    return fromCodePage(unitListCell(document_, unit, index.column(), resources_.countryNames));
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter | (index.column() == kListNumber ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

QVariant UnitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kListColumnCount) return {};
  if (role == Qt::DisplayRole)
    return QString::fromUtf8(kListHeaders[static_cast<size_t>(section)].data(),
                             static_cast<int>(kListHeaders[static_cast<size_t>(section)].size()));
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter | (section == kListNumber ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

void UnitListModel::refreshAll() {
  if (document_.unitCount() == 0) return;
  emit dataChanged(index(0, 0), index(document_.unitCount() - 1, kListColumnCount - 1), {Qt::DisplayRole});
}

void UnitListModel::unitChanged(int unit) {
  const int row = document_.rowOfUnit(unit);
  if (row < 0) return;
  emit dataChanged(index(row, 0), index(row, kListColumnCount - 1), {Qt::DisplayRole});
}

void UnitListModel::listReset() {
  // The document has already changed; views must forget every row at once.
  beginResetModel();
  endResetModel();
}

}  // namespace zr4::ui
