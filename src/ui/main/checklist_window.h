#pragma once

#include <QWidget>

#include "model/icon_usage.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zr4::ui {

class IconUsageModel;

// "Checklist": the usage grid of the icons and the list of icons that the graphics archive lacks.
class ChecklistWindow : public QWidget {
  Q_OBJECT

 public:
  ChecklistWindow();
  ~ChecklistWindow() override;

  // `reportPath`, when given, is shown under the lists: an installed copy says where the report went.
  void showReport(const IconUsage& usage, const QString& missingText, const QString& reportPath = {});

  QTableView* grid() const { return grid_; }
  QPlainTextEdit* text() const { return text_; }

 private:
  IconUsageModel* model_;
  QTableView* grid_;
  QPlainTextEdit* text_;
  QPushButton* closeButton_;
  QLabel* reportPathLabel_;
};

}  // namespace zr4::ui
