#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "model/document.h"
#include "model/unit_query.h"
#include "settings/game_resources.h"

namespace zr4::ui {

// The unit list over the document: row r shows unit document.order()[r]. Cell texts are made on demand
// from the store; nothing is copied. A filter (a unit query) hides the rows of units that do not match:
// the model then shows only the matching rows, still in the list's order, and is filtered again whenever
// the document's list changes wholesale. A unit changed one at a time keeps its row until then, so that
// a row does not vanish under the user's hand.
class UnitListModel : public QAbstractTableModel, private DocumentObserver {
  Q_OBJECT

 public:
  UnitListModel(Document& document, const GameResources& resources, QObject* parent = nullptr);
  ~UnitListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The country names changed (folder settings): every country cell is redrawn.
  void refreshAll();

  // Shows only the units the query matches; nothing shows every unit.
  void setFilter(std::optional<UnitQuery> filter);
  bool filtered() const { return filter_.has_value(); }
  // The list position (row of document.order()) of a model row, and back (-1 when the filter hides it).
  int listRow(int modelRow) const;
  int modelRow(int listRow) const;
  int unitAtRow(int modelRow) const;
  int rowOfUnit(int unit) const;

 private:
  void unitChanged(int unit) override;
  void listReset() override;
  void applyFilter();

  Document& document_;
  const GameResources& resources_;
  std::optional<UnitQuery> filter_;
  std::vector<int> rows_;  // list rows shown, ascending, while filtered
};

}  // namespace zr4::ui
