#include "main/check_units_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"

namespace zr4::ui {

namespace {

constexpr int kFindingRole = Qt::UserRole + 1;  // index of the finding in the report

}  // namespace

CheckUnitsWindow::CheckUnitsWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("checkUnitsWindow");
  setWindowTitle(tr("Check units"));
  resize(900, 500);

  ruleFilter_ = new QComboBox(this);
  ruleFilter_->setObjectName("ruleFilter");
  ruleFilter_->setAccessibleName(tr("Show findings of rule"));
  ruleFilter_->addItem(tr("All rules"), QString());
  for (const CheckRule& rule : checkRules()) {
    const QString id = QString::fromUtf8(rule.id.data(), static_cast<qsizetype>(rule.id.size()));
    ruleFilter_->addItem(
        id + " - " + QString::fromUtf8(rule.description.data(), static_cast<qsizetype>(rule.description.size())), id);
  }
  auto* filterLabel = new QLabel(tr("&Rule:"), this);
  filterLabel->setBuddy(ruleFilter_);

  model_ = new QStandardItemModel(0, 4, this);
  model_->setHorizontalHeaderLabels({tr("Unit"), tr("Rule"), tr("Severity"), tr("Message")});
  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  proxy_->setFilterKeyColumn(1);
  view_ = new QTableView(this);
  view_->setObjectName("findingsView");
  view_->setAccessibleName(tr("Findings"));
  view_->setModel(proxy_);
  view_->setSortingEnabled(true);
  view_->sortByColumn(0, Qt::AscendingOrder);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);

  summary_ = new QLabel(this);
  summary_->setObjectName("checkSummary");
  copyButton_ = new QPushButton(tr("Copy report"), this);
  copyButton_->setObjectName("copyReportButton");
  recheckButton_ = new QPushButton(tr("Check again"), this);
  recheckButton_->setObjectName("checkAgainButton");

  auto* top = new QHBoxLayout;
  top->addWidget(filterLabel);
  top->addWidget(ruleFilter_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(summary_, 1);
  bottom->addWidget(recheckButton_);
  bottom->addWidget(copyButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addLayout(bottom);

  connect(ruleFilter_, &QComboBox::currentIndexChanged, this, &CheckUnitsWindow::applyFilter);
  connect(copyButton_, &QPushButton::clicked, this, &CheckUnitsWindow::copyReport);
  connect(recheckButton_, &QPushButton::clicked, this, &CheckUnitsWindow::runCheck);
  // Enter on a row; a double-click is taken by the event filter, so that it opens the unit once.
  connect(view_, &QTableView::activated, this, &CheckUnitsWindow::openFinding);
  view_->viewport()->installEventFilter(this);
}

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
  BusyCursor busy;
  const GameResources& resources = context_.resources;
  // The sound lists are always there (the built-in ones at least); the archive only when it was found.
  report_ = checkUnits(context_.document, {resources.archiveFound ? &resources.archive : nullptr, &resources.sounds});
  model_->removeRows(0, model_->rowCount());
  model_->setRowCount(static_cast<int>(report_.findings.size()));
  for (size_t i = 0; i < report_.findings.size(); ++i) {
    const CheckFinding& finding = report_.findings[i];
    const int row = static_cast<int>(i);
    auto* unit = new QStandardItem;
    unit->setData(finding.unit, Qt::DisplayRole);
    unit->setData(static_cast<int>(i), kFindingRole);
    model_->setItem(row, 0, unit);
    model_->setItem(
        row, 1, new QStandardItem(QString::fromUtf8(finding.rule.data(), static_cast<qsizetype>(finding.rule.size()))));
    const std::string_view severity = severityName(finding.severity);
    model_->setItem(row, 2,
                    new QStandardItem(QString::fromUtf8(severity.data(), static_cast<qsizetype>(severity.size()))));
    model_->setItem(row, 3, new QStandardItem(fromCodePage(finding.message)));
  }
  view_->resizeColumnsToContents();
  QString summary = QString::fromStdString(checkSummary(report_));
  if (!report_.skippedRules.empty()) {
    summary += tr(" bastion.dat was not found, so these rules were skipped:");
    for (std::string_view rule : report_.skippedRules) {
      summary += " " + QString::fromUtf8(rule.data(), static_cast<qsizetype>(rule.size()));
    }
  }
  summary_->setText(summary);
}

void CheckUnitsWindow::applyFilter() {
  const QString id = ruleFilter_->currentData().toString();
  proxy_->setFilterRegularExpression(id.isEmpty() ? QRegularExpression()
                                                  : QRegularExpression("^" + QRegularExpression::escape(id) + "$"));
}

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

void CheckUnitsWindow::openFinding(const QModelIndex& index) {
  if (!index.isValid()) return;
  const int finding = proxy_->index(index.row(), 0).data(kFindingRole).toInt();
  emit openUnitRequested(report_.findings[static_cast<size_t>(finding)].unit);
}

}  // namespace zr4::ui
