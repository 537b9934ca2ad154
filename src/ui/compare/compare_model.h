#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "model/file_diff.h"

namespace zr4::ui {

// The rows of a compare window: one per differing field (unit, name, field, this file, other file), the
// units that only one file has marked. Shows the rows that pass the filter; reads names from the documents.
class CompareModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { UnitColumn, NameColumn, FieldColumn, ThisColumn, OtherColumn, ColumnCount };

  CompareModel(const Document& current, const Document& other, QObject* parent = nullptr);

  // Recomputes the difference (after either document changed) and keeps the filter.
  void refresh();
  void setFilter(const DiffFilter& filter);

  const FileDiff& diff() const { return diff_; }
  const DiffRow& rowAt(int row) const { return diff_.rows[static_cast<size_t>(shown_[static_cast<size_t>(row)])]; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void applyFilter();

  const Document& current_;
  const Document& other_;
  FileDiff diff_;
  DiffFilter filter_;
  std::vector<int> shown_;  // positions in diff_.rows
};

}  // namespace zr4::ui
