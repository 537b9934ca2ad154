#pragma once

#include <QTableView>

namespace zr4::ui {

// The unit list's view. A right-click (or the menu key) asks for a sort by the column selected before,
// without moving the selection; a left double-click or Enter asks to edit the current row.
class UnitListView : public QTableView {
  Q_OBJECT

 public:
  explicit UnitListView(QWidget* parent = nullptr);

  // Applies the column widths given in twips.
  void applyColumnWidths();

 signals:
  void sortRequested();
  void editRequested(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zr4::ui
