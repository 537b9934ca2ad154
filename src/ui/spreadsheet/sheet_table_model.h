#pragma once

#include <QAbstractTableModel>
#include <string_view>

#include "sheet/block_text.h"
#include "sheet/sheet_grid.h"

namespace zr4::ui {

// The spreadsheet grid as a Qt table: holds its own copy of the units (a SheetGrid) and converts cell
// bytes to and from the code page only for the cells the view asks for.
class SheetTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit SheetTableModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A typed cell; refused with a message when the game's code page cannot hold the text.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  const SheetGrid& grid() const { return grid_; }
  // How many typed texts setData refused so far (the code page cannot hold them, or a name is too long).
  int refusals() const { return refusals_; }
  void setGrid(SheetGrid grid);
  void setUnitRowCount(int rows);
  void pasteAll(std::string_view text);
  void pasteInto(const CellBlock& block, std::string_view text);

 private:
  SheetGrid grid_;
  int refusals_ = 0;
};

}  // namespace zr4::ui
