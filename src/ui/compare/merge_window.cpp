/*
 * Builds the window that merges the current document with a base and a second document. The
 * constructor runs mergeDocuments once; the conflicts of that preview feed a table model, and its
 * takes and counts fill a summary label. The model holds one optional side per conflict row, and
 * pick is the only place it changes: the Take buttons pass the selected rows, the All buttons
 * every row not yet picked for the other side. After each pick, showState enables Make merged file
 * only when no row lacks a side. makeMerged merges again with those choices and opens the result.
 */
#include "compare/merge_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "model/record_fields.h"

namespace zr4::ui {

namespace {

// Gives the word shown in the Taken column and in the pickAll question; any value other than Ours
// reads as theirs.
QString sideName(MergeSide side) { return side == MergeSide::Ours ? QObject::tr("ours") : QObject::tr("theirs"); }

}  // namespace

// choices_ gets one empty optional per conflict, so every row starts unsettled and its index lines
// up with conflicts_; this relies on conflicts_ being declared before choices_ in the class.
MergeConflictModel::MergeConflictModel(std::vector<MergeConflict> conflicts, QObject* parent)
    : QAbstractTableModel(parent), conflicts_(std::move(conflicts)), choices_(conflicts_.size()) {}

// Rows outside the table are skipped without error. Picking a row again overwrites its side. The
// whole row is reported changed so that the Taken text and the bold cell both repaint.
void MergeConflictModel::pick(const std::vector<int>& rows, MergeSide side) {
  for (int row : rows) {
    if (row < 0 || row >= rowCount()) continue;
    choices_[static_cast<size_t>(row)] = side;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
  }
}

int MergeConflictModel::unsettledCount() const {
  // std::count compares each element with std::nullopt, so a row set to either side is not
  // counted. Example: {Ours, empty, Theirs, empty} gives 2.
  return static_cast<int>(std::count(choices_.begin(), choices_.end(), std::nullopt));
}

int MergeConflictModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows, so a valid parent yields 0.
  return parent.isValid() ? 0 : static_cast<int>(conflicts_.size());
}

int MergeConflictModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MergeConflictModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const MergeConflict& conflict = conflicts_[static_cast<size_t>(index.row())];
  const std::optional<MergeSide>& choice = choices_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case UnitColumn:
        return conflict.unit;
      case NameColumn:
        return fromCodePage(conflict.name);
      case FieldColumn: {
        // kWholeUnit marks a conflict over the whole unit rather than one field; any other column
        // value indexes recordFields(), whose name is decoded as Latin-1.
        if (conflict.column == kWholeUnit) return tr("(unit)");
        const std::string_view name = recordFields()[static_cast<size_t>(conflict.column)].name;
        return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
      }
      case BaseColumn:
        // Without a base the cell says so, so a missing base and an empty base value look
        // different.
        return conflict.hasBase ? fromCodePage(conflict.base) : tr("(no base)");
      case OursColumn:
        return fromCodePage(conflict.ours);
      case TheirsColumn:
        return fromCodePage(conflict.theirs);
      case TakenColumn:
        return choice ? sideName(*choice) : tr("(pick a side)");
      default:
        return {};
    }
  }
  // The picked side is bold only in its own column: a row settled with ours bolds the Ours cell
  // and leaves Theirs plain, and an unsettled row has no bold cell.
  if (role == Qt::FontRole && choice &&
      ((index.column() == OursColumn && *choice == MergeSide::Ours) ||
       (index.column() == TheirsColumn && *choice == MergeSide::Theirs))) {
    QFont font;
    font.setBold(true);
    return font;
  }
  return {};
}

QVariant MergeConflictModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // QT_TR_NOOP only marks the titles; tr translates them on each call. The array order must match
  // the Column enum, and sections outside 0 to ColumnCount - 1 get an empty QVariant.
  static const char* const titles[] = {QT_TR_NOOP("Unit"),  QT_TR_NOOP("Name"),   QT_TR_NOOP("Field"), QT_TR_NOOP("Base"),
                                       QT_TR_NOOP("Ours"),  QT_TR_NOOP("Theirs"), QT_TR_NOOP("Taken")};
  return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

// The window owns base and theirs but only refers to current, so the caller's current document
// must outlive the window, which deletes itself on close.
MergeWindow::MergeWindow(Document& current, std::unique_ptr<Document> base, std::unique_ptr<Document> theirs,
                         const QString& baseFolder, const QString& theirsFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), current_(current), base_(std::move(base)), theirs_(std::move(theirs)) {
  setObjectName("mergeWindow");
  setWindowTitle(tr("Merge with %1 (base %2)").arg(theirsFolder, baseFolder));
  setAttribute(Qt::WA_DeleteOnClose);
  // The conflict list belongs to the current file as it is now: it must not change meanwhile.
  setWindowModality(Qt::ApplicationModal);
  {
    // The preview merge runs under a busy cursor; the model receives its own copy of the
    // conflicts, since the vector is passed by value.
    BusyCursor busy;
    preview_ = mergeDocuments(*base_, current_, *theirs_);
  }
  model_ = new MergeConflictModel(preview_.conflicts, this);

  table_ = new QTableView(this);
  table_->setObjectName("conflictTable");
  table_->setAccessibleName(tr("Conflicts"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // Widths are counted in digits of the window's font, about 7 for Unit, 26 for Name and 16 for
  // Field; Taken, the last column, stretches to the edge.
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  table_->setColumnWidth(MergeConflictModel::UnitColumn, 7 * digit);
  table_->setColumnWidth(MergeConflictModel::NameColumn, 26 * digit);
  table_->setColumnWidth(MergeConflictModel::FieldColumn, 16 * digit);

  int fromOurs = 0;
  int fromTheirs = 0;
  int fromBoth = 0;
  // Each take without conflict falls into one of three counts; any origin other than Ours or
  // Theirs counts as both sides agreeing.
  for (const MergeTake& take : preview_.takes) {
    (take.from == MergeOrigin::Ours ? fromOurs : take.from == MergeOrigin::Theirs ? fromTheirs : fromBoth)++;
  }
  auto* takesLabel = new QLabel(
      tr("Base %1 units, ours (this file) %2, theirs %3. Taken without conflict: %4 from ours, %5 from theirs, "
         "%6 the same on both sides.")
          .arg(preview_.baseCount)
          .arg(preview_.oursCount)
          .arg(preview_.theirsCount)
          .arg(fromOurs)
          .arg(fromTheirs)
          .arg(fromBoth),
      this);
  takesLabel->setWordWrap(true);
  stateLabel_ = new QLabel(this);
  stateLabel_->setObjectName("mergeState");

  auto makeButton = [this](const char* objectName, const QString& caption, const QString& toolTip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    return button;
  };
  auto* oursButton = makeButton("takeOursButton", tr("Take &ours"), tr("Settle the selected conflicts with ours."));
  auto* theirsButton =
      makeButton("takeTheirsButton", tr("Take &theirs"), tr("Settle the selected conflicts with theirs."));
  auto* allOursButton =
      makeButton("allOursButton", tr("All ours"),
                 tr("Settle every conflict not yet picked with ours; asks before changing sides picked by hand."));
  auto* allTheirsButton =
      makeButton("allTheirsButton", tr("All theirs"),
                 tr("Settle every conflict not yet picked with theirs; asks before changing sides picked by hand."));
  makeMergedButton_ = makeButton("makeMergedButton", tr("Make merged file"),
                                 tr("Replace the current file with the merged one, not saved yet."));
  auto* cancelButton = makeButton("cancelButton", tr("Cancel"), tr("Close without merging."));

  auto* pickRow = new QHBoxLayout;
  pickRow->addWidget(oursButton);
  pickRow->addWidget(theirsButton);
  pickRow->addWidget(allOursButton);
  pickRow->addWidget(allTheirsButton);
  pickRow->addStretch(1);
  auto* endRow = new QHBoxLayout;
  endRow->addWidget(stateLabel_, 1);
  endRow->addWidget(makeMergedButton_);
  endRow->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(takesLabel);
  layout->addWidget(table_, 1);
  layout->addLayout(pickRow);
  layout->addLayout(endRow);
  resize(980, 560);

  connect(oursButton, &QPushButton::clicked, this, [this] { pickSelected(MergeSide::Ours); });
  connect(theirsButton, &QPushButton::clicked, this, [this] { pickSelected(MergeSide::Theirs); });
  connect(allOursButton, &QPushButton::clicked, this, [this] { pickAll(MergeSide::Ours); });
  connect(allTheirsButton, &QPushButton::clicked, this, [this] { pickAll(MergeSide::Theirs); });
  connect(makeMergedButton_, &QPushButton::clicked, this, &MergeWindow::makeMerged);
  connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
  // Sets the first label; with no conflicts the button is enabled at once, otherwise it starts
  // disabled.
  showState();
}

void MergeWindow::pickSelected(MergeSide side) {
  std::vector<int> rows;
  // With row selection, selectedRows gives one index per selected row; pick does not depend on
  // their order.
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.push_back(index.row());
  model_->pick(rows, side);
  showState();
}

// Example for side Ours with {Ours, empty, Theirs}: rows 0 and 1 go to rest, row 2 to pickedOther;
// Yes picks all three, any other answer only rows 0 and 1.
void MergeWindow::pickAll(MergeSide side) {
  // Sides picked by hand for the other side stay unless the user says otherwise: "All" settles the rest.
  std::vector<int> rest;
  std::vector<int> pickedOther;
  const std::vector<std::optional<MergeSide>>& choices = model_->choices();
  for (size_t i = 0; i < choices.size(); ++i) {
    (choices[i] && *choices[i] != side ? pickedOther : rest).push_back(static_cast<int>(i));
  }
  if (!pickedOther.empty()) {
    const QString question =
        tr("%1 conflicts already have %2 picked. Change them to %3 too?\n\nNo settles only the rest with %3.")
            .arg(pickedOther.size())
            .arg(sideName(side == MergeSide::Ours ? MergeSide::Theirs : MergeSide::Ours), sideName(side));
    if (dialogs().askYesNo(question, tr("Merge")) == Dialogs::Answer::Yes) {
      rest.insert(rest.end(), pickedOther.begin(), pickedOther.end());
    }
  }
  model_->pick(rest, side);
  showState();
}

// An empty table also has open at 0, so it reads No conflicts and still enables the button.
void MergeWindow::showState() {
  const int open = model_->unsettledCount();
  if (model_->rowCount() == 0) {
    stateLabel_->setText(tr("No conflicts."));
  } else if (open > 0) {
    stateLabel_->setText(tr("%1 of %2 conflicts still need a side.").arg(open).arg(model_->rowCount()));
  } else {
    stateLabel_->setText(tr("Every conflict is settled."));
  }
  makeMergedButton_->setEnabled(open == 0);
}

// The merge runs again from the owned base and theirs with the model's choices and an empty second
// option, rather than reusing preview_; the modal window keeps current from changing between the
// two runs.
void MergeWindow::makeMerged() {
  Status status;
  {
    BusyCursor busy;
    const MergeResult result = mergeDocuments(*base_, current_, *theirs_, {model_->choices(), std::nullopt});
    status = openMergedDocument(current_, result);
  }
  // On failure the error is shown and the window stays open with its choices, so the user can try
  // again or cancel.
  if (!status) {
    dialogs().inform(QString::fromStdString(status.error()));
    return;
  }
  // merged is emitted while the window still exists; close then ends it through WA_DeleteOnClose.
  emit merged();
  close();
}

}  // namespace zr4::ui
