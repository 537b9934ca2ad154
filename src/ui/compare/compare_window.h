#pragma once

#include <QWidget>
#include <memory>

#include "model/document.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zr4::ui {

class CompareModel;

// "Compare with...": the fields that differ between the current file and another pair, filterable by unit
// and field. "Take other value" gives the current file the other pair's values of the selected rows as one
// change; a double-click asks to open the unit in the unit editor. Follows the current file's changes.
class CompareWindow : public QWidget, private DocumentObserver {
  Q_OBJECT

 public:
  CompareWindow(Document& current, std::unique_ptr<Document> other, const QString& otherFolder,
                QWidget* parent = nullptr);
  ~CompareWindow() override;

  CompareModel* model() const { return model_; }
  QTableView* table() const { return table_; }

 signals:
  // The current file was changed from this window.
  void documentChanged();
  void openUnitRequested(int unit);

 private:
  void unitChanged(int unit) override;
  void listReset() override;
  void scheduleRefresh();
  void refresh();
  // `sayWhy`: a text that is no filter is said (editing ended), else left until it is one.
  void applyFilter(bool sayWhy);
  void takeOtherValue();
  void showSummary();

  Document& current_;
  std::unique_ptr<Document> other_;
  CompareModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QLineEdit* unitFilterEdit_ = nullptr;
  QComboBox* fieldFilterBox_ = nullptr;
  QLabel* summaryLabel_ = nullptr;
  QPushButton* takeOtherButton_ = nullptr;
  bool refreshPending_ = false;
};

}  // namespace zr4::ui
