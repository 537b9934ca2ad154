#pragma once

#include <QDialog>

namespace zr4::ui {

// Program title, version and terms of use.
class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace zr4::ui
