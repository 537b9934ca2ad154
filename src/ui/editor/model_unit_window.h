#pragma once

#include <QWidget>

class QAbstractItemModel;
class QListView;

namespace zr4::ui {

// "Select unit to copy data from.": the list of all units; a double-click (or Enter) picks the model,
// Cancel (or closing) picks none.
class ModelUnitWindow : public QWidget {
  Q_OBJECT
 public:
  ModelUnitWindow(QAbstractItemModel* units, QWidget* parent = nullptr);
  // Shows the window with the given row selected.
  void open(int row);
  QListView* list() const { return list_; }

 signals:
  void modelChosen(int row);
  void cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(int row);

  QListView* list_;
  bool chosen_ = false;
};

}  // namespace zr4::ui
