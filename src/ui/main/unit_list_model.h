#pragma once

#include <QAbstractTableModel>

#include "model/document.h"
#include "settings/game_resources.h"

namespace zr4::ui {

// The unit list over the document: row r shows unit document.order()[r]. Cell texts are made on demand
// from the store; nothing is copied.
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

 private:
  void unitChanged(int unit) override;
  void listReset() override;

  Document& document_;
  const GameResources& resources_;
};

}  // namespace zr4::ui
