/*
 * Window over a CompareModel: a table with unit and field filters above it, and a summary line and
 * Take other value button below it. It observes the current Document, and every notification goes
 * through scheduleRefresh, which queues one refresh that recomputes the diff and summary.
 * applyFilter parses the unit text with unitFilter and adds the field chosen in the combo box.
 * takeOtherValue turns the selected rows into a ChangeSet with takeOtherValues and applies it to
 * the current document as one step, then emits documentChanged.
 */
#include "compare/compare_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

#include "common/busy_cursor.h"
#include "common/dialogs.h"
#include "compare/compare_model.h"
#include "model/change_set.h"
#include "model/file_diff.h"
#include "model/record_fields.h"

namespace zr4::ui {

CompareWindow::CompareWindow(Document& current, std::unique_ptr<Document> other, const QString& otherFolder,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), current_(current), other_(std::move(other)) {
  setObjectName("compareWindow");
  setWindowTitle(tr("Compare with %1").arg(otherFolder));
  // Closing destroys the window; its destructor removes the observer and the owned other document
  // is freed with it.
  setAttribute(Qt::WA_DeleteOnClose);

  // The model reads both documents by reference; this window owns the other one through other_.
  model_ = new CompareModel(current_, *other_, this);
  table_ = new QTableView(this);
  table_->setObjectName("compareTable");
  table_->setAccessibleName(tr("Differing fields"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Fixed row heights and column widths keep opening fast whatever the number of rows.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are the font height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Widths are counted in digit widths: the unit column fits 7 digits; the last column stretches
  // to fill the rest.
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  table_->setColumnWidth(CompareModel::UnitColumn, 7 * digit);
  table_->setColumnWidth(CompareModel::NameColumn, 30 * digit);
  table_->setColumnWidth(CompareModel::FieldColumn, 26 * digit);
  table_->setColumnWidth(CompareModel::ThisColumn, 24 * digit);

  unitFilterEdit_ = new QLineEdit(this);
  unitFilterEdit_->setObjectName("unitFilterEdit");
  unitFilterEdit_->setPlaceholderText(tr("all units, or 12, or 10-20"));
  unitFilterEdit_->setAccessibleName(tr("Unit filter"));
  fieldFilterBox_ = new QComboBox(this);
  fieldFilterBox_->setObjectName("fieldFilterBox");
  fieldFilterBox_->setAccessibleName(tr("Field filter"));
  fieldFilterBox_->addItem(tr("All fields"));
  // "All fields" carries no data, so its currentData is invalid and applyFilter leaves the column
  // as unitFilter set it; other entries carry kWholeUnit or a field's column index.
  fieldFilterBox_->addItem(tr("(unit) units only in one file"), kWholeUnit);
  for (int column = 0; column < kFieldCount; ++column) {
    const std::string_view name = recordFields()[static_cast<size_t>(column)].name;
    fieldFilterBox_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), column);
  }
  auto* unitLabel = new QLabel(tr("&Unit:"), this);
  unitLabel->setBuddy(unitFilterEdit_);
  auto* fieldLabel = new QLabel(tr("&Field:"), this);
  fieldLabel->setBuddy(fieldFilterBox_);

  summaryLabel_ = new QLabel(this);
  summaryLabel_->setObjectName("compareSummary");
  takeOtherButton_ = new QPushButton("Take other value", this);
  takeOtherButton_->setObjectName("takeOtherButton");
  takeOtherButton_->setToolTip(tr("Give the current file the other file's values of the selected rows (one change)."));
  auto* closeButton = new QPushButton(tr("Close"), this);
  closeButton->setObjectName("closeButton");

  auto* filters = new QHBoxLayout;
  filters->addWidget(unitLabel);
  filters->addWidget(unitFilterEdit_);
  filters->addWidget(fieldLabel);
  filters->addWidget(fieldFilterBox_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summaryLabel_, 1);
  buttons->addWidget(takeOtherButton_);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(980, 620);

  // Live as it is typed, like the main filter; a text that is not a filter yet is said only when editing ends.
  connect(unitFilterEdit_, &QLineEdit::textEdited, this, [this] { applyFilter(false); });
  connect(unitFilterEdit_, &QLineEdit::editingFinished, this, [this] { applyFilter(true); });
  connect(fieldFilterBox_, &QComboBox::currentIndexChanged, this, [this] { applyFilter(true); });
  connect(takeOtherButton_, &QPushButton::clicked, this, &CompareWindow::takeOtherValue);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  // Activation is a double-click, or Enter from the keyboard.
  connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit openUnitRequested(model_->rowAt(index.row()).unit);
  });
  // Registered after every widget exists, since a notification refreshes the model and summary
  // label.
  current_.addObserver(this);
  showSummary();
}

CompareWindow::~CompareWindow() { current_.removeObserver(this); }

void CompareWindow::unitChanged(int /*unit*/) { scheduleRefresh(); }
void CompareWindow::listReset() { scheduleRefresh(); }

void CompareWindow::scheduleRefresh() {
  // One refresh for a burst of notifications (a change set notifies once per step, an editor per unit).
  if (refreshPending_) return;
  refreshPending_ = true;
  // A zero-delay timer runs refresh once control returns to the event loop, after the whole burst
  // of notifications.
  QTimer::singleShot(0, this, &CompareWindow::refresh);
}

void CompareWindow::refresh() {
  // Cleared first, so a notification during the refresh schedules another one.
  refreshPending_ = false;
  model_->refresh();
  showSummary();
}

void CompareWindow::applyFilter(bool sayWhy) {
  Result<DiffFilter> filter = unitFilter(unitFilterEdit_->text().toStdString());
  if (!filter) {
    // While typing ("10-" on its way to "10-20") the last good filter stays.
    if (!sayWhy) return;
    dialogs().inform(QString::fromStdString(filter.error()));
    unitFilterEdit_->setFocus();
    unitFilterEdit_->selectAll();
    return;
  }
  const QVariant column = fieldFilterBox_->currentData();
  // A chosen field overrides the column that unitFilter produced; "All fields" keeps it.
  if (column.isValid()) filter->column = column.toInt();
  // setFilter resets the model, which clears the table's selection.
  model_->setFilter(*filter);
  showSummary();
}

void CompareWindow::showSummary() {
  const FileDiff& diff = model_->diff();
  QString text = diff.identical() ? tr("The files are identical.")
                                  : tr("%1 differences, %2 shown. This file: %3 units; other file: %4 units.")
                                        .arg(diff.rows.size())
                                        .arg(model_->rowCount())
                                        .arg(diff.countA)
                                        .arg(diff.countB);
  summaryLabel_->setText(text);
  // Take other value is only offered when at least one row is shown.
  takeOtherButton_->setEnabled(model_->rowCount() > 0);
}

void CompareWindow::takeOtherValue() {
  const QModelIndexList selected = table_->selectionModel()->selectedRows();
  if (selected.isEmpty()) {
    dialogs().inform(tr("Select the rows whose other value you want to take."));
    return;
  }
  std::set<int> rows;
  // The set drops duplicate rows and orders them ascending, so picked follows the table's order.
  for (const QModelIndex& index : selected) rows.insert(index.row());
  std::vector<DiffRow> picked;
  picked.reserve(rows.size());
  // rowAt maps each view row to its row in the full diff.
  for (int row : rows) picked.push_back(model_->rowAt(row));
  Result<ChangeSet> changes = takeOtherValues(current_, *other_, picked);
  if (!changes) {
    dialogs().inform(QString::fromStdString(changes.error()));
    return;
  }
  // The other file ends earlier: taking that drops every later unit too, selected or not.
  if (changes->unitCount < current_.unitCount() &&
      dialogs().askYesNo(tr("The other file has no unit %1: taking its state removes units %1 to %2 from this file. "
                            "Go on?")
                             .arg(changes->unitCount)
                             .arg(current_.unitCount() - 1)) != Dialogs::Answer::Yes) {
    return;
  }
  Status status;
  {
    BusyCursor busy;
    // The label names the change as one step for undo.
    status = applyChangeSet(current_, *changes, "Take other value");
  }
  if (!status) {
    dialogs().inform(QString::fromStdString(status.error()));
    return;
  }
  // Refreshes at once, so the table and summary match the changed file before documentChanged is
  // emitted.
  refresh();
  emit documentChanged();
}

}  // namespace zr4::ui
