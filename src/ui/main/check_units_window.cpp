/*
 * Shows the findings of a unit check in a table the user can sort, filter by rule, copy, re-run,
 * and open a unit from. runCheck fills report_ by calling checkUnits on the context's document and
 * resources, then gives CheckFindingsModel a pointer to report_. The model reads each cell from
 * that report when the view asks for it. A QSortFilterProxyModel sits between the model and the
 * view and filters on the rule column. The hidden kFindingRole lets reportText and openFinding map
 * any sorted or filtered proxy row back to its finding in report_.
 */
#include "main/check_units_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"

namespace zr4::ui {

namespace {

// Gives the source row, which is the finding's index in report_.findings; the proxy passes it
// through unchanged, so it stays right after sorting and filtering.
constexpr int kFindingRole = Qt::UserRole + 1;  // index of the finding in the report

// Rule ids and severity names are read as Latin-1, while finding messages go through fromCodePage
// instead.
QString latin(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The findings of a report as table rows, read from the report when a cell is shown.
class CheckFindingsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The pointer change sits between the reset calls so the view drops its cached rows before
  // reading through the new pointer; nullptr empties the table.
  void setReport(const CheckReport* report) {
    beginResetModel();
    report_ = report;
    endResetModel();
  }

  // A flat table: a valid parent has no children, and no report means zero rows.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !report_ ? 0 : static_cast<int>(report_->findings.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

  QVariant data(const QModelIndex& index, int role) const override {
    // rowCount() is zero when report_ is null, so this check also keeps a null report from being
    // read.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CheckFinding& finding = report_->findings[static_cast<size_t>(index.row())];
    // Answered for every column, so column 0 of a proxy row is enough to find its finding.
    if (role == kFindingRole) return index.row();
    // The full message as a tooltip, since rows are one line without wrapping.
    if (role == Qt::ToolTipRole && index.column() == 3) return fromCodePage(finding.message);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
      case 0:
        // An int rather than text, so the proxy sorts unit numbers by value.
        return finding.unit;
      case 1:
        return latin(finding.rule);
      case 2:
        return latin(severityName(finding.severity));
      default:
        return fromCodePage(finding.message);
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
      case 0: return CheckUnitsWindow::tr("Unit");
      case 1: return CheckUnitsWindow::tr("Rule");
      case 2: return CheckUnitsWindow::tr("Severity");
      case 3: return CheckUnitsWindow::tr("Message");
      default: return {};
    }
  }

 private:
  // Not owned: points at the window's report_ or is null.
  const CheckReport* report_ = nullptr;
};

CheckUnitsWindow::CheckUnitsWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("checkUnitsWindow");
  setWindowTitle(tr("Check units"));
  resize(900, 500);

  ruleFilter_ = new QComboBox(this);
  ruleFilter_->setObjectName("ruleFilter");
  ruleFilter_->setAccessibleName(tr("Show findings of rule"));
  ruleFilter_->addItem(tr("All rules"), QString());
  // Each item's data is the bare rule id that applyFilter matches; "All rules" carries an empty
  // string, which clears the filter.
  for (const CheckRule& rule : checkRules()) {
    const QString id = QString::fromUtf8(rule.id.data(), static_cast<qsizetype>(rule.id.size()));
    ruleFilter_->addItem(
        id + " - " + QString::fromUtf8(rule.description.data(), static_cast<qsizetype>(rule.description.size())), id);
  }
  auto* filterLabel = new QLabel(tr("&Rule:"), this);
  filterLabel->setBuddy(ruleFilter_);

  model_ = new CheckFindingsModel(this);
  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  // Filters on column 1, the rule id.
  proxy_->setFilterKeyColumn(1);
  view_ = new QTableView(this);
  view_->setObjectName("findingsView");
  view_->setAccessibleName(tr("Findings"));
  view_->setModel(proxy_);
  view_->setSortingEnabled(true);
  // The table opens sorted by unit number, ascending.
  view_->sortByColumn(0, Qt::AscendingOrder);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);
  // One line per finding and one row height for all: nothing is measured row by row, however many rows.
  view_->setWordWrap(false);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);

  summary_ = new QLabel(this);
  summary_->setObjectName("checkSummary");
  copyButton_ = new QPushButton(tr("Copy report"), this);
  copyButton_->setObjectName("copyReportButton");
  recheckButton_ = new QPushButton(tr("Check again"), this);
  recheckButton_->setObjectName("checkAgainButton");
  closeButton_ = new QPushButton(tr("Close"), this);
  closeButton_->setObjectName("closeButton");

  auto* top = new QHBoxLayout;
  top->addWidget(filterLabel);
  top->addWidget(ruleFilter_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(summary_, 1);
  bottom->addWidget(recheckButton_);
  bottom->addWidget(copyButton_);
  bottom->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addLayout(bottom);

  connect(ruleFilter_, &QComboBox::currentIndexChanged, this, &CheckUnitsWindow::applyFilter);
  connect(copyButton_, &QPushButton::clicked, this, &CheckUnitsWindow::copyReport);
  connect(recheckButton_, &QPushButton::clicked, this, &CheckUnitsWindow::runCheck);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  // Enter on a row; a double-click is taken by the event filter, so that it opens the unit once.
  connect(view_, &QTableView::activated, this, &CheckUnitsWindow::openFinding);
  // The filter goes on the viewport, because that is the widget that receives mouse events in a
  // QTableView.
  view_->viewport()->installEventFilter(this);
}

// Consumes a left double-click so the view never sees it; a double-click below the last row gives
// an invalid index, which openFinding ignores.
bool CheckUnitsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      openFinding(view_->indexAt(mouse->position().toPoint()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CheckUnitsWindow::runCheck() {
  // Keeps the wait cursor up for the whole check, until runCheck returns.
  BusyCursor busy;
  // The model is emptied before report_ is reassigned, so the view cannot read a report while it
  // is being replaced.
  model_->setReport(nullptr);
  const GameResources& resources = context_.resources;
  // The sound lists are always there (the built-in ones at least); the archive only when it was found.
  report_ = checkUnits(context_.document, {resources.archiveFound ? &resources.archive : nullptr, &resources.sounds});
  model_->setReport(&report_);
  // Runs after setReport, because the reset inside it has just dropped the column widths.
  sizeColumns();
  QString summary = QString::fromStdString(checkSummary(report_));
  // The summary adds the ids of any rules the check could not run.
  if (!report_.skippedRules.empty()) {
    summary += tr(" bastion.dat was not found, so these rules were skipped:");
    for (std::string_view rule : report_.skippedRules) {
      summary += " " + QString::fromUtf8(rule.data(), static_cast<qsizetype>(rule.size()));
    }
  }
  summary_->setText(summary);
}

void CheckUnitsWindow::sizeColumns() {
  // From the texts a column can hold, not from its rows: a model reset forgets section sizes.
  const QFontMetrics metrics = view_->fontMetrics();
  // Added to each measured width, so the text does not touch the cell borders.
  const int padding = 16;
  int ruleWidth = metrics.horizontalAdvance(QStringLiteral("Rule"));
  // The widest of the header "Rule" and every rule id, whether or not that rule has findings.
  for (const CheckRule& rule : checkRules()) ruleWidth = std::max(ruleWidth, metrics.horizontalAdvance(latin(rule.id)));
  // Columns 0 and 2 are sized from sample texts; column 3 takes the rest through the stretched
  // last section.
  view_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("Unit 5000")) + padding);
  view_->setColumnWidth(1, ruleWidth + padding);
  view_->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Severity warning")) + padding);
}

// Anchored and escaped, so an id matches only itself and not a longer id that contains it; an
// empty expression shows every row.
void CheckUnitsWindow::applyFilter() {
  const QString id = ruleFilter_->currentData().toString();
  proxy_->setFilterRegularExpression(id.isEmpty() ? QRegularExpression()
                                                  : QRegularExpression("^" + QRegularExpression::escape(id) + "$"));
}

// Builds a copy of the report that holds only the rows the proxy shows, in proxy order, but keeps
// the full counts and the skipped rules.
QString CheckUnitsWindow::reportText() const {
  CheckReport shown;
  shown.unitsChecked = report_.unitsChecked;
  shown.skippedRules = report_.skippedRules;
  for (int row = 0; row < proxy_->rowCount(); ++row) {
    const int finding = proxy_->index(row, 0).data(kFindingRole).toInt();
    shown.findings.push_back(report_.findings[static_cast<size_t>(finding)]);
  }
  return fromCodePage(checkReportText(shown));
}

void CheckUnitsWindow::copyReport() { QApplication::clipboard()->setText(reportText()); }

// Uses column 0 of the proxy row, whichever cell was clicked, to read kFindingRole.
void CheckUnitsWindow::openFinding(const QModelIndex& index) {
  if (!index.isValid()) return;
  const int finding = proxy_->index(index.row(), 0).data(kFindingRole).toInt();
  emit openUnitRequested(report_.findings[static_cast<size_t>(finding)].unit);
}

}  // namespace zr4::ui
