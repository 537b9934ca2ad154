#include "main/unit_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "model/unit_list.h"

namespace zr4::ui {

namespace {
constexpr int kTwipsPerPixel = 15;
}

UnitListView::UnitListView(QWidget* parent) : QTableView(parent) {
  // Shift and Ctrl pick many rows for a batch change; Copy takes the block around the selection.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setAlternatingRowColors(true);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

void UnitListView::applyColumnWidths() {
  for (int c = 0; c < kListColumnCount; ++c) {
    const int twips = kListWidthsTwips[static_cast<size_t>(c)];
    if (twips == 0) {
      setColumnHidden(c, true);
    } else if (c == kListNumber) {
      // The narrow "#" column must still show four-digit unit numbers in this toolkit's font.
      setColumnWidth(c, std::max(twips / kTwipsPerPixel, fontMetrics().horizontalAdvance(QStringLiteral("5000")) + 10));
    } else {
      setColumnWidth(c, twips / kTwipsPerPixel);
    }
  }
}

void UnitListView::mousePressEvent(QMouseEvent* event) {
  // Only the left button selects; the right one sorts by what the left one selected.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

void UnitListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QTableView::mouseReleaseEvent(event);
}

void UnitListView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) {
    setCurrentIndex(index);
    emit editRequested(index.row());
  }
  event->accept();
}

void UnitListView::contextMenuEvent(QContextMenuEvent* event) {
  // The platform turns a right-click (and the menu key) into this event.
  event->accept();
  emit sortRequested();
}

void UnitListView::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    emit editRequested(currentIndex().row());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace zr4::ui
