#pragma once

#include <QWidget>

class QLineEdit;

namespace zr4::ui {

// Shows one country's name from the game text; "Return" (or closing it) goes back to the editor.
class CountryNameWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CountryNameWindow(QWidget* parent = nullptr);
  void showName(const QString& name);
  QString shownName() const;

 signals:
  void returned();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* nameEdit_;
};

}  // namespace zr4::ui
