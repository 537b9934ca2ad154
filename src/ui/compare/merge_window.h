#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "model/file_merge.h"

class QLabel;
class QPushButton;
class QTableView;

namespace zr4::ui {

// The conflicts of a merge, each with the side picked for it so far.
class MergeConflictModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { UnitColumn, NameColumn, FieldColumn, BaseColumn, OursColumn, TheirsColumn, TakenColumn, ColumnCount };

  explicit MergeConflictModel(std::vector<MergeConflict> conflicts, QObject* parent = nullptr);

  void pick(const std::vector<int>& rows, MergeSide side);
  const std::vector<std::optional<MergeSide>>& choices() const { return choices_; }
  int unsettledCount() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<MergeConflict> conflicts_;
  std::vector<std::optional<MergeSide>> choices_;
};

// "Merge...": the current file (ours) merged with their mod of one base. Lists the conflicts; each is
// settled by picking a side; then the merged file replaces the current one as a new, unsaved file.
class MergeWindow : public QWidget {
  Q_OBJECT

 public:
  MergeWindow(Document& current, std::unique_ptr<Document> base, std::unique_ptr<Document> theirs,
              const QString& baseFolder, const QString& theirsFolder, QWidget* parent = nullptr);

  MergeConflictModel* model() const { return model_; }
  QTableView* table() const { return table_; }

 signals:
  // The current document is now the merged file.
  void merged();

 private:
  void pickSelected(MergeSide side);
  void pickAll(MergeSide side);
  void makeMerged();
  void showState();

  Document& current_;
  std::unique_ptr<Document> base_;
  std::unique_ptr<Document> theirs_;
  MergeResult preview_;
  MergeConflictModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* stateLabel_ = nullptr;
  QPushButton* makeMergedButton_ = nullptr;
};

}  // namespace zr4::ui
