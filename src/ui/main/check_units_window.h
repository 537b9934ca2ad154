#pragma once

#include <QWidget>

#include "common/app_context.h"
#include "model/unit_check.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace zr4::ui {

class CheckFindingsModel;

// "Check units...": the check report of the loaded file as a table, sortable by any column and filtered by
// rule. Double-click (or Enter) on a finding asks for its unit to be opened in the unit editor. The table
// reads the findings where they are and gives every row one line of one height, so that thousands of
// findings show as fast as any table of that many rows.
class CheckUnitsWindow : public QWidget {
  Q_OBJECT

 public:
  CheckUnitsWindow(AppContext& context, QWidget* parent);

  // Checks the document as it is now and shows the findings.
  void runCheck();
  QTableView* findingsView() const { return view_; }
  // The report of the findings the table shows, in its order, as "Copy report" puts it on the clipboard.
  QString reportText() const;

 signals:
  void openUnitRequested(int unit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyFilter();
  void sizeColumns();
  void copyReport();
  void openFinding(const QModelIndex& index);

  AppContext& context_;
  CheckReport report_;
  QComboBox* ruleFilter_ = nullptr;
  QTableView* view_ = nullptr;
  CheckFindingsModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* recheckButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace zr4::ui
