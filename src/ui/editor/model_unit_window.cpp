/*
 * Lists units from a model supplied by the caller and lets the user pick one as the model by
 * double-click or Enter. choose hides the window and emits modelChosen with the row. open resets
 * chosen_ before showing, so a close without a choice emits cancelled. Hiding after a choice does
 * not call closeEvent, so no cancelled follows it, and the window can be opened again.
 */
#include "editor/model_unit_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace zr4::ui {

ModelUnitWindow::ModelUnitWindow(QAbstractItemModel* units, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Dialog) {
  setObjectName(QStringLiteral("modelUnitWindow"));
  setWindowTitle(QStringLiteral("Select unit to copy data from."));
  auto* heading = new QLabel(QStringLiteral("U#   Unitname"), this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("modelUnitList"));
  list_->setModel(units);
  list_->setToolTip(QStringLiteral("Doubleclick to use unit as model for your current unit."));
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  // The filter sees key presses before the list handles them.
  list_->installEventFilter(this);
  connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) { choose(index.row()); });

  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setToolTip(QStringLiteral("Click if you don't want to use a unit as model."));
  cancel->setAutoDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(list_, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel);
  layout->addLayout(row);
  resize(420, 560);
}

void ModelUnitWindow::open(int row) {
  chosen_ = false;
  // An invalid row, such as -1 or one past the end, leaves the current item as it was.
  const QModelIndex index = list_->model()->index(row, 0);
  if (index.isValid()) {
    list_->setCurrentIndex(index);
    list_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  }
  show();
  raise();
  activateWindow();
  list_->setFocus();
}

void ModelUnitWindow::choose(int row) {
  // A negative row means no item, so nothing is chosen.
  if (row < 0) return;
  chosen_ = true;
  hide();
  emit modelChosen(row);
}

bool ModelUnitWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and Enter pick only when there is a current row; the key is then consumed, otherwise
    // it goes on to the list.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentIndex().isValid()) {
      choose(list_->currentIndex().row());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ModelUnitWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!chosen_) emit cancelled();
}

}  // namespace zr4::ui
