/*
 * Shows an icon usage report: a read-only grid of IconUsage rows and a fixed-width text of missing
 * icons, side by side in a splitter. Below them, a label can show where the report file was
 * written. showReport copies the usage into IconUsageModel, fills the text and brings the window
 * forward. Calling it again replaces both lists.
 */
#include "main/checklist_window.h"

#include <QAbstractTableModel>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "common/code_page_text.h"

namespace zr4::ui {

// Keeps its own copy of the usage, so the caller's value may go away after showReport.
class IconUsageModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Copies the usage between the reset calls, so the view drops the old rows before reading the
  // new ones.
  void setUsage(const IconUsage& usage) {
    beginResetModel();
    usage_ = usage;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(usage_.rows.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const IconUsageRow& row = usage_.rows[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
      switch (index.column()) {
        case 0:
          // Columns 0 and 2 take their text from usageNumberCell and usageCountCell; column 1
          // converts the icon name with fromCodePage.
          return QString::fromStdString(usageNumberCell(row));
        case 1:
          return fromCodePage(row.name);
        default:
          return QString::fromStdString(usageCountCell(row));
      }
    }
    if (role == Qt::TextAlignmentRole) {
      // The name is left-aligned; the number and count are right-aligned so their digits line up.
      return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 1 ? Qt::AlignLeft : Qt::AlignRight));
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The grid hides its horizontal header, so these names are not drawn there.
    static const char* const kHeaders[] = {"int-#", "Icon-name", "Icon-use-count"};
    return (section >= 0 && section < 3) ? QString(kHeaders[section]) : QVariant();
  }

 private:
  IconUsage usage_;
};

ChecklistWindow::ChecklistWindow()
    : QWidget(nullptr, Qt::Window),
      model_(new IconUsageModel(this)),
      grid_(new QTableView(this)),
      text_(new QPlainTextEdit(this)),
      closeButton_(new QPushButton(tr("Close"), this)),
      reportPathLabel_(new QLabel(this)) {
  setObjectName("checklistWindow");
  setWindowTitle("Checklist");
  grid_->setObjectName("iconUsageGrid");
  text_->setObjectName("missingIconsText");
  closeButton_->setObjectName("closeButton");
  reportPathLabel_->setObjectName("reportPathLabel");
  reportPathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  reportPathLabel_->hide();

  grid_->setModel(model_);
  // Rows of icons only: the grid has no header row, as the report file has its own heading.
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setAccessibleName("Icon usage: number, icon name, use count");
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // One fixed row height, so no row is measured on its own, however many icons there are.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, 60);
  grid_->setColumnWidth(1, 110);

  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setToolTip("This list displays the information you just asked for.");
  closeButton_->setToolTip("Click this button, when you are finished reading.");

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(grid_);
  splitter->addWidget(text_);
  // On resize, the grid and the text share the width 2 to 3.
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reportPathLabel_, 1);
  buttons->addStretch(0);
  buttons->addWidget(closeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
  resize(820, 560);

  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

ChecklistWindow::~ChecklistWindow() = default;

void ChecklistWindow::showReport(const IconUsage& usage, const QString& missingText, const QString& reportPath) {
  model_->setUsage(usage);
  // The label text is also set as its accessible name. The label is hidden when no path is given.
  reportPathLabel_->setText(tr("Report file: %1").arg(reportPath));
  reportPathLabel_->setAccessibleName(reportPathLabel_->text());
  reportPathLabel_->setVisible(!reportPath.isEmpty());
  text_->setPlainText(missingText);
  show();
  // raise and activateWindow bring forward a window that is already open behind others.
  raise();
  activateWindow();
}

}  // namespace zr4::ui
